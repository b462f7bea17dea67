// The worker pool runs every part of a job once, keeps its threads between
// jobs, and returns only when all parts are done.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/WorkerPool.h"

#include <cstdlib>
#include <cstdio>

#include "tests/engine/AddressSpaceLimit.h"

using namespace engine;

namespace {

struct Record {
    std::mutex mutex;
    std::vector<int> runs;                    // how often each part ran
    std::vector<std::thread::id> threadOf;    // which thread ran it
    std::atomic<int> slowPartsDone{0};
};

void RecordPart(void* context, int part, int parts) {
    Record& r = *static_cast<Record*>(context);
    if (part == parts - 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        r.slowPartsDone.fetch_add(1);
    }
    std::lock_guard<std::mutex> lock(r.mutex);
    ++r.runs[part];
    r.threadOf[part] = std::this_thread::get_id();
}

TEST(WorkerPool, RunsEachPartOnceOnDistinctThreadsThatItKeeps) {
    WorkerPool pool;
    std::vector<std::thread::id> firstThreads;
    for (int round = 0; round < 3; ++round)
        for (int parts : {1, 4, 2, 4}) {
            Record r;
            r.runs.assign(parts, 0);
            r.threadOf.assign(parts, std::thread::id());
            pool.Run(parts, RecordPart, &r);
            EXPECT_EQ(r.slowPartsDone.load(), 1) << "Run returned before its slowest part finished";
            for (int p = 0; p < parts; ++p) EXPECT_EQ(r.runs[p], 1) << "part " << p << " of " << parts;
            EXPECT_EQ(r.threadOf[0], std::this_thread::get_id()) << "part 0 runs on the caller";
            EXPECT_EQ(std::set<std::thread::id>(r.threadOf.begin(), r.threadOf.end()).size(),
                      static_cast<std::size_t>(parts));
            if (parts == 4) {
                if (firstThreads.empty()) firstThreads = r.threadOf;
                EXPECT_EQ(r.threadOf, firstThreads) << "the same workers run every job";
            }
        }
}

#ifdef VELTRANE_CAN_LIMIT_ADDRESS_SPACE
// A system that cannot give a worker its stack: the job runs whole, in one
// part on the caller, and the pool tries no more threads.
TEST(WorkerPoolDeathTest, RunsOnTheCallerAloneWhenNoThreadCanBeStarted) {
    EXPECT_EXIT(
        {
            WorkerPool pool;
            // Less room than one thread's stack.
            if (!LimitAddressSpaceTo(std::size_t{1} << 20)) std::exit(2);
            for (int round = 0; round < 2; ++round) {
                Record r;
                r.runs.assign(4, 0);
                r.threadOf.assign(4, std::thread::id());
                pool.Run(4, RecordPart, &r);
                if (r.runs != std::vector<int>{1, 0, 0, 0} || r.threadOf[0] != std::this_thread::get_id() ||
                    pool.Workers() != 0) {
                    std::fprintf(stderr, "parts ran %d %d %d %d, workers %d\n", r.runs[0], r.runs[1], r.runs[2],
                                 r.runs[3], pool.Workers());
                    std::exit(1);
                }
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
