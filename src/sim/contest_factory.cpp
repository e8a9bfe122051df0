#include "sim/contest_factory.h"

#include "sim/contest_arrl_ss.h"

namespace kestrix {

namespace {

template <class Rules>
std::unique_ptr<TTrainerContest> Make(const RunParameters* parameters) {
    if (parameters) return std::make_unique<Rules>(*parameters);
    return std::make_unique<Rules>();
}

}  // namespace

std::unique_ptr<TTrainerContest> CreateTrainerContest(int classNumber,
                                                      const RunParameters* parameters) {
    switch (classNumber) {
        case kClassARRLSS: return Make<TTrainerARRL_SSContest>(parameters);
        default: return Make<TTrainerARRL_SSContest>(parameters);
    }
}

}  // namespace kestrix
