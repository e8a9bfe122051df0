/*
 * Builds the contest rules object that matches a class number, so callers get a TTrainerContest
 * without naming the concrete class. The Make helper chooses the constructor. A non-null
 * RunParameters pointer goes to the station constructor, and a null pointer gives the default one.
 * The manager calls this once per voice slot.
 */
#include "sim/contest_factory.h"

#include "sim/contest_arrl_fd.h"
#include "sim/contest_arrl_ss.h"
#include "sim/contest_cqww.h"
#include "sim/contest_cwops.h"
#include "sim/contest_iota.h"
#include "sim/contest_naqcc.h"
#include "sim/contest_naqp.h"
#include "sim/contest_skcc.h"
#include "sim/contest_vhf.h"
#include "sim/contest_wpx.h"

namespace kestrix {

namespace {

// The pointed-to parameters go to the Rules constructor that takes RunParameters, and a null
// pointer picks the default constructor.
template <class Rules>
std::unique_ptr<TTrainerContest> Make(const RunParameters* parameters) {
    if (parameters) return std::make_unique<Rules>(*parameters);
    return std::make_unique<Rules>();
}

}  // namespace

std::unique_ptr<TTrainerContest> CreateTrainerContest(int classNumber,
                                                      const RunParameters* parameters) {
    // Each case needs both the matching include above and a line here. A class number with no case
    // falls through to the default branch with no error.
    switch (classNumber) {
        case kClassARRLFD: return Make<TTrainerARRL_FDContest>(parameters);
        case kClassARRLSS: return Make<TTrainerARRL_SSContest>(parameters);
        case kClassCQWW: return Make<TTrainerCQWWContest>(parameters);
        case kClassCWOps: return Make<TTrainerCWOpsContest>(parameters);
        case kClassIOTA: return Make<TTrainerIOTAContest>(parameters);
        case kClassNAQCC: return Make<TTrainerNAQCCContest>(parameters);
        case kClassNAQP: return Make<TTrainerNAQPContest>(parameters);
        case kClassSKCC: return Make<TTrainerSKCCContest>(parameters);
        case kClassVHF: return Make<TTrainerVHFContest>(parameters);
        default: return Make<TTrainerWPXContest>(parameters);
    }
}

}  // namespace kestrix
