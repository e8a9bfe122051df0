#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/notices.h"
#include "refdata/contest_utilities.h"
#include "sim/callsign_pool.h"
#include "sim/random_number.h"
#include "support/temp_folder.h"

namespace kestrix::testing {

// A small world for the simulation: a country file of five entities, a callsign pool, a
// Sweepstakes roster, a fixed clock (13:07) and a fixed seed. Restores the shared data
// afterwards.
class SimFixture : public ::testing::Test {
protected:
    static std::vector<std::string> CountryLines() {
        return {
            "United States:            05:  08:  NA:   37.60:    91.87:     5.0:  K:",
            "    AA,AB,AC,K,N,W;",
            "Canada:                   05:  09:  NA:   44.35:    78.75:     5.0:  VE:",
            "    VA,VE,VO,VY;",
            "Greenland:                40:  05:  NA:   74.00:    42.78:     3.0:  OX:",
            "    OX;",
            "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:",
            "    DA,DJ,DK,DL;",
            "Japan:                    25:  45:  AS:   36.40:  -138.38:    -9.0:  JA:",
            "    JA,JH,JR;",
        };
    }

    void UsePool(std::vector<std::string> pool) {
        auto& data = StationData();
        data.Countries = std::make_unique<CTYCheck>();
        data.Countries->LoadFromLines(CountryLines());
        data.Pool = std::make_unique<CallsignPool>(std::move(pool));
    }

    void SetUp() override {
        SetDefaultClock(&clock_);
        UsePool({"K1ABC", "W9XYZ", "DL1AA", "JA1ZZ", "VE3KP", "N5DX"});
        RandomNumber::Seed(4711);
    }

    void TearDown() override {
        ResetStationData();
        ContestUtilities().ARRLSS.LoadFromLines({});
        SetDefaultClock(nullptr);
    }

    VirtualClock clock_{0, 13 * 3600 + 7 * 60 + 30};
    ScopedNoticeCapture notices_;
};

// The small world with rosters of the member contests (the SKCC roster is each test's own)
// and a data folder of its own, where the Field Day rules write the narrowed pool. Empties
// the rosters afterwards.
class RosterFixture : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        TContestUtilities& rosters = ContestUtilities();
        rosters.DataFolder = folder_.Path().string();
        rosters.CWOps.LoadFromLines({"K1CW,1090,JOHN", "W2CW,15,MARY ANN", "N3CW,7,BOB"});
        rosters.NAQCC.LoadFromLines({"1091 JOHN K4NQ MA", "19 SUE W5NQ TX"});
        rosters.NAQP.LoadFromLines({"K6NP,JOHN,CA", "W7NP,MARY ANN,OR", "W8NP,SUE,OH"});
    }

    void TearDown() override {
        ContestUtilities() = TContestUtilities{};
        SimFixture::TearDown();
    }

    TempFolder folder_{"kestrix-rosters-"};
};

}  // namespace kestrix::testing
