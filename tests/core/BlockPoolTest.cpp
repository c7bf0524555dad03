// Tests of BlockPool: a block given back is taken again for a request of its
// size class and no other, large blocks are never held, arrays come back
// value-initialised, a thread's waiting blocks are freed when it ends (the
// sanitizer build's leak check would name any that were not), and blocks
// another thread kept come back to the thread that adopts them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>

#include "core/BlockPool.h"

namespace {

class BlockPoolTest : public testing::Test {
protected:
    void SetUp() override { BlockPool::ReleaseHeld(); }
    void TearDown() override { BlockPool::ReleaseHeld(); }
};

TEST_F(BlockPoolTest, GivenBlockIsTakenAgainOnlyForItsSizeClass)
{
    struct Case {
        std::size_t given;
        std::size_t asked;
        bool same;
    };
    const Case cases[] = {
        {40, 40, true},
        {33, 48, true},                                        // both round to 48 bytes
        {48, 49, false},                                       // 48 and 64
        {1, 0, true},                                          // the smallest class takes 0 bytes too
        {BlockPool::LARGEST, BlockPool::LARGEST, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << " then " << c.asked);
        void* const first = BlockPool::Take(c.given);
        ASSERT_NE(first, nullptr);
        std::memset(first, 0xAB, c.given);
        BlockPool::Give(first);
        EXPECT_EQ(BlockPool::HeldBlocks(), 1u);
        void* const second = BlockPool::Take(c.asked);
        EXPECT_EQ(second == first, c.same);
        EXPECT_EQ(BlockPool::HeldBlocks(), c.same ? 0u : 1u);
        BlockPool::Give(second);
        BlockPool::ReleaseHeld();
        EXPECT_EQ(BlockPool::HeldBlocks(), 0u);
    }
}

TEST_F(BlockPoolTest, ListsAreLastInFirstOut)
{
    void* const a = BlockPool::Take(64);
    void* const b = BlockPool::Take(64);
    BlockPool::Give(a);
    BlockPool::Give(b);
    EXPECT_EQ(BlockPool::HeldBlocks(), 2u);
    EXPECT_EQ(BlockPool::TryTake(64), b);
    EXPECT_EQ(BlockPool::TryTake(64), a);
    EXPECT_EQ(BlockPool::HeldBlocks(), 0u);
    BlockPool::Give(a);
    BlockPool::Give(b);
}

TEST_F(BlockPoolTest, LargeBlocksAndNullAreNotHeld)
{
    void* const large = BlockPool::Take(BlockPool::LARGEST + 1);
    ASSERT_NE(large, nullptr);
    std::memset(large, 0, BlockPool::LARGEST + 1);
    BlockPool::Give(large);
    BlockPool::Give(nullptr);
    EXPECT_EQ(BlockPool::HeldBlocks(), 0u);
}

TEST_F(BlockPoolTest, BlocksAreAlignedAsOperatorNewAlignsThem)
{
    for (std::size_t bytes : {std::size_t{1}, std::size_t{24}, std::size_t{200}, BlockPool::LARGEST + 8}) {
        void* const block = BlockPool::Take(bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << bytes;
        BlockPool::Give(block);
    }
}

struct Pair {
    int32_t a = 0;
    int32_t b = 0;
};

TEST_F(BlockPoolTest, ArraysComeBackValueInitialised)
{
    Pair* const dirty = BlockPool::TakeArray<Pair>(5);
    ASSERT_NE(dirty, nullptr);
    for (int i = 0; i < 5; ++i)
        dirty[i] = Pair{i + 1, -i - 1};
    BlockPool::GiveArray(dirty);
    Pair* const clean = BlockPool::TakeArray<Pair>(5);
    EXPECT_EQ(clean, dirty);   // the same block, recycled
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(clean[i].a, 0) << i;
        EXPECT_EQ(clean[i].b, 0) << i;
    }
    BlockPool::GiveArray(clean);

    // No elements asked: one element's block, as new T[0] gives a block.
    Pair* const none = BlockPool::TakeArray<Pair>(0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none[0].a, 0);
    BlockPool::GiveArray(none);
}

TEST_F(BlockPoolTest, BlocksGivenOnAnotherThreadAreFreedWhenItEnds)
{
    void* const made = BlockPool::Take(128);
    std::size_t heldThere = 0;
    std::thread worker([&] {
        BlockPool::Give(made);                  // made here, given there
        for (int i = 0; i < 10; ++i)
            BlockPool::Give(BlockPool::Take(200 + 16 * i));   // sizes other than 128
        heldThere = BlockPool::HeldBlocks();
    });
    worker.join();
    EXPECT_EQ(heldThere, 11u);
    EXPECT_EQ(BlockPool::HeldBlocks(), 0u);    // that thread's lists are its own
}

// What a thread gives back while keeping goes on its kept chains, not its
// lists; adopted, each block waits on the adopting thread's list of its
// size, whatever thread made it. Keeping ends with TakeKept.
TEST_F(BlockPoolTest, BlocksKeptOnAnotherThreadAreAdoptedBySize)
{
    void* const made = BlockPool::Take(128);
    void* madeThere40 = nullptr;
    void* madeThere300 = nullptr;
    void* afterKeeping = nullptr;
    std::size_t heldThere = 0;
    BlockPool::Kept kept;
    std::thread worker([&] {
        madeThere40 = BlockPool::Take(40);
        madeThere300 = BlockPool::Take(300);
        BlockPool::KeepGiven();
        BlockPool::Give(made);
        BlockPool::Give(madeThere40);
        BlockPool::Give(madeThere300);
        BlockPool::Give(BlockPool::Take(4096));   // large: freed at once
        heldThere = BlockPool::HeldBlocks();
        kept = BlockPool::TakeKept();
        afterKeeping = BlockPool::Take(64);
        BlockPool::Give(afterKeeping);             // on its own list again
    });
    worker.join();
    EXPECT_EQ(heldThere, 0u);
    EXPECT_EQ(kept.count, 3u);
    BlockPool::Adopt(kept);
    EXPECT_EQ(BlockPool::HeldBlocks(), 3u);
    void* const again128 = BlockPool::Take(128);
    void* const again40 = BlockPool::Take(40);
    void* const again300 = BlockPool::Take(300);
    EXPECT_EQ(again128, made);
    EXPECT_EQ(again40, madeThere40);
    EXPECT_EQ(again300, madeThere300);
    EXPECT_EQ(BlockPool::HeldBlocks(), 0u);
    for (void* block : {again128, again40, again300})
        BlockPool::Give(block);
    BlockPool::Adopt(BlockPool::Kept{});   // nothing kept: nothing changes
    EXPECT_EQ(BlockPool::HeldBlocks(), 3u);
}

// While keeping, a thread gives back to its own lists as many blocks of a
// size as it took while keeping, and hands over the rest; what it took and
// has not given back yet is still owed at its next keeping.
TEST_F(BlockPoolTest, AKeepingThreadKeepsWhatItTookWhileKeeping)
{
    void* const made[3] = {BlockPool::Take(64), BlockPool::Take(64), BlockPool::Take(64)};
    BlockPool::Kept first;
    BlockPool::Kept second;
    std::size_t heldFirst = 0;
    std::size_t heldSecond = 0;
    std::thread worker([&] {
        BlockPool::KeepGiven();
        void* const took[2] = {BlockPool::Take(64), BlockPool::Take(64)};
        BlockPool::Give(took[0]);   // own list: one of the two owed
        BlockPool::Give(made[0]);   // own list: the other
        BlockPool::Give(made[1]);   // handed over
        heldFirst = BlockPool::HeldBlocks();
        first = BlockPool::TakeKept();
        BlockPool::KeepGiven();
        void* const again = BlockPool::Take(64);   // owed anew
        BlockPool::Give(made[2]);   // own list
        BlockPool::Give(again);     // handed over
        BlockPool::Give(took[1]);   // handed over: nothing owed any more
        heldSecond = BlockPool::HeldBlocks();
        second = BlockPool::TakeKept();
    });
    worker.join();
    EXPECT_EQ(heldFirst, 2u);
    EXPECT_EQ(first.count, 1u);
    EXPECT_EQ(heldSecond, 2u);   // one of the first two taken again, made[2] given
    EXPECT_EQ(second.count, 2u);
    BlockPool::Adopt(first);
    BlockPool::Adopt(second);
    EXPECT_EQ(BlockPool::HeldBlocks(), 3u);
}

}  // namespace
