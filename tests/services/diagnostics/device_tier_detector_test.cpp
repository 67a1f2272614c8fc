/*
 * Checks how processor name, graphics name and memory size are turned into a device tier. Detect
 * takes the three values directly, which allows tables of cases, while DetectDeviceTier reads them
 * from the world's system information.
 */
#include "services/diagnostics/device_tier_detector.h"

#include <gtest/gtest.h>

#include "support/services_fixture.h"

namespace {

using Tier = DeviceTierDetector::DeviceTier;

TEST(DeviceTier, SortsDevicesByTheirNamesAndMemory) {
    struct Case {
        const char* processor;
        const char* graphics;
        int memory;
        Tier tier;
    };
    // Where a row gives a sum, it is processor points plus graphics points plus a memory bonus.
    // For the Snapdragon 695, 4 + 5 + 1 = 10 stays Medium and 4 + 5 + 2 = 11 is High, while a sum
    // of 4 is still Low. Some names settle the tier alone: a Helio P35 stays Low even with 16000
    // MB. An unrecognised processor with unrecognised graphics falls back to memory, with High
    // from 8000 MB and Medium from 4000 MB.
    for (Case c : {
             Case{"Qualcomm SNAPDRAGON 8 Gen 2", "", 2000, Tier::High},
             Case{"MediaTek Helio P35", "Adreno 750", 16000, Tier::High},  // Flagship graphics come first.
             Case{"MediaTek Helio P35", "PowerVR GE8320", 16000, Tier::Low},
             Case{"Google Tensor G1", "Mali-G78", 12000, Tier::High},
             Case{"Google Tensor G1", "Mali-G76", 12000, Tier::Low},
             Case{"MediaTek Dimensity 9000", "Mali-G710", 4000, Tier::High},
             Case{"Snapdragon 695", "Adreno 619", 7700, Tier::Medium},  // 4 + 5 + 1.
             Case{"Snapdragon 695", "Adreno 619", 11800, Tier::High},   // 4 + 5 + 2.
             Case{"Snapdragon 695", "Adreno 619", 12000, Tier::High},   // 4 + 5 + 3.
             Case{"Snapdragon 7 Gen 3", "Adreno 720", 2000, Tier::High},
             Case{"MediaTek Helio G90T", "Mali-G76 MC4", 4000, Tier::Medium},  // 3 + 4 + 0.
             Case{"MediaTek Helio G90", "Mali-G52", 4000, Tier::Low},          // 2 + 1 + 0.
             Case{"Snapdragon 665", "", 5500, Tier::Low},                      // 2 + 1 (unknown graphics) + 1.
             Case{"Intel Xeon", "RTX 3060", 1000, Tier::High},
             Case{"Intel Xeon", "llvmpipe", 8000, Tier::High},
             Case{"Intel Xeon", "llvmpipe", 7999, Tier::Medium},
             Case{"Intel Xeon", "llvmpipe", 4000, Tier::Medium},
             Case{"Intel Xeon", "llvmpipe", 3999, Tier::Low},
             Case{"", "", 0, Tier::Low},
         })
        EXPECT_EQ(DeviceTierDetector::Detect(c.processor, c.graphics, c.memory), c.tier)
            << c.processor << " / " << c.graphics << " / " << c.memory;
}

TEST(DeviceTier, TheMemoryBonusThresholdsAreStrict) {
    // Snapdragon 7 Gen 3 (6) with an Adreno 610 (2): 12000 MB adds 3 and makes High, 11999 MB adds 2.
    EXPECT_EQ(DeviceTierDetector::Detect("snapdragon 7 gen 3", "adreno 610", 12000), Tier::High);
    // The totals are 11 and 10, the same border between High and Medium as above. 12000 MB itself
    // earns the larger bonus.
    EXPECT_EQ(DeviceTierDetector::Detect("snapdragon 7 gen 3", "adreno 610", 11999), Tier::Medium);
}

TEST(DeviceTier, AnUnknownProcessorWarnsAndReadsTheSystemInformationEachTime) {
    services::test::ServicesFixture s;
    services::test::AllLines log;
    s.local->processorType = "Our Desktop CPU";
    s.local->graphicsDeviceName = "Soft GL";
    for (auto [memory, tier] :
         {std::pair{3999, Tier::Low}, std::pair{4000, Tier::Medium}, std::pair{8000, Tier::High}}) {
        // Memory changes between calls in the same world, so a remembered result would repeat the
        // first tier. The warning is likewise expected once per call.
        s.local->systemMemorySize = memory;
        EXPECT_EQ(DeviceTierDetector::DetectDeviceTier(s.world), tier) << memory;
    }
    EXPECT_EQ(log.CountOf("[DeviceTier] Unknown CPU: Our Desktop CPU — RAM fallback"), 3);
}

}  // namespace
