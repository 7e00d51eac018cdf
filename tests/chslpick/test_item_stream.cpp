// chslpick's reader of standard input, on a pipe and a file: batches of complete items with
// their input positions, fewer and larger batches for a consumer that takes late, a large
// file's first read at once and its rest after it is taken, sorted batches, the input limits in the
// middle of the input, and a stop while nothing arrives.

#include "chslpick/ItemStream.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLong = std::chrono::seconds(20); // only a broken reader waits this long

// A pipe whose read end the stream reads; the test writes and closes the other end.
class Pipe {
public:
    Pipe() { EXPECT_EQ(pipe2(FFds, O_CLOEXEC), 0); }
    ~Pipe() {
        CloseWriter();
        close(FFds[0]);
    }
    int Reader() const { return FFds[0]; }
    void Write(const std::string& text) const {
        ASSERT_EQ(write(FFds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void CloseWriter() {
        if (FFds[1] >= 0) close(FFds[1]);
        FFds[1] = -1;
    }

private:
    int FFds[2] = {-1, -1};
};

struct Item {
    std::string text;
    TItemData position;
    bool operator==(const Item&) const = default;
};
[[maybe_unused]] void PrintTo(const Item& i, std::ostream* os) {
    *os << "'" << i.text << "'@" << i.position;
}

std::vector<Item> ItemsOf(const TStringList& list) {
    std::vector<Item> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back({list.Strings(i), list.Data(i)});
    return out;
}

// Takes until the end; returns every item in the order taken, without the items a batch
// repeats (those taken before: `before` of them by the caller), and how many takes brought
// some.
std::vector<Item> TakeAll(ItemStream& stream, int* batches = nullptr, int before = 0) {
    std::vector<Item> all;
    int n = 0;
    for (;;) {
        ItemStream::Taken t = stream.Take(Clock::now() + kLong);
        if (t.Items) {
            ++n;
            const int have = before + static_cast<int>(all.size());
            EXPECT_LE(t.First, have) << "a batch that begins beyond the items taken";
            const std::vector<Item> items = ItemsOf(*t.Items);
            all.insert(all.end(), items.begin() + std::min<long>(have - t.First, items.size()),
                       items.end());
        }
        if (t.Ended) break;
    }
    if (batches) *batches = n;
    return all;
}

// Waits (generously) until the reader has told of at least n batches or ends; onReady comes
// just after a take can see them.
int AwaitTold(const std::atomic<int>& told, int n) {
    const Clock::time_point deadline = Clock::now() + kLong;
    while (told < n && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return told;
}

TEST(ItemStream, HandsOverCompleteItemsAsTheyArriveAndTheOpenOneAtTheEnd) {
    Pipe pipe;
    std::atomic<int> told{0};
    ItemStream stream(pipe.Reader(), '\n', InputLimits{}, [&] { ++told; });
    pipe.Write("one\ntwo\nthree\npar");
    ItemStream::Taken first = stream.Take(Clock::now() + kLong);
    ASSERT_TRUE(first.Items);
    EXPECT_FALSE(first.Ended);
    EXPECT_EQ(ItemsOf(*first.Items), (std::vector<Item>{{"one", 0}, {"two", 1}, {"three", 2}}));
    pipe.Write("tial\n\nlast");
    pipe.CloseWriter();
    EXPECT_EQ(TakeAll(stream, nullptr, 3),
              (std::vector<Item>{{"partial", 3}, {"", 4}, {"last", 5}}));
    EXPECT_GE(AwaitTold(told, 2), 2);
}

// The second batch repeats the first one's items, unless the consumer sorts.
TEST(ItemStream, TheSecondBatchBeginsWithTheFirstsItemsUnlessForASortedList) {
    for (const bool sorted : {false, true}) {
        Pipe pipe;
        ItemStream stream(pipe.Reader(), '\n', InputLimits{}, {}, sorted);
        pipe.Write("a\nb\n");
        ASSERT_TRUE(stream.Take(Clock::now() + kLong).Items);
        pipe.Write("c\n");
        pipe.CloseWriter();
        ItemStream::Taken t = stream.Take(Clock::now() + kLong);
        while (!t.Items && !t.Ended)
            t = stream.Take(Clock::now() + kLong);
        ASSERT_TRUE(t.Items);
        EXPECT_EQ(ItemsOf(*t.Items), sorted ? (std::vector<Item>{{"c", 2}})
                                            : (std::vector<Item>{{"a", 0}, {"b", 1}, {"c", 2}}))
            << (sorted ? "for a sorted list" : "");
        EXPECT_EQ(t.First, sorted ? 2 : 0);
    }
}

// A consumer that keeps one list of all items: it takes the first batch on, changes its list
// while the reader cuts the second batch (which repeats the first one's items), and takes
// the second one on. The consumer hears nothing from the reader in between (a relaxed count
// orders nothing, as a window that handles the user's input before the next batch's call),
// so the reader must keep no entry that the consumer's list shares (ThreadSanitizer sees a
// shared one). The repeated items keep their texts in place: the consumer's list holds the
// second batch's start, which lets it take the rest on without copying its entries.
TEST(ItemStream, AConsumersListSharesNothingWithTheReaderAndHoldsTheNextBatchsStart) {
    Pipe pipe;
    std::atomic<int> told{0};
    ItemStream stream(pipe.Reader(), '\n', InputLimits{},
                      [&] { told.fetch_add(1, std::memory_order_relaxed); });
    pipe.Write("a\nb\n");
    TStringList all;
    std::vector<const char*> texts;
    {
        const ItemStream::Taken first = stream.Take(Clock::now() + kLong);
        ASSERT_TRUE(first.Items);
        ASSERT_EQ(first.Items->Count(), 2);
        all.AddRange(*first.Items, 0, 2); // takes the batch's entries on
        texts = {first.Items->StringView(0).data(), first.Items->StringView(1).data()};
    }
    pipe.Write("c\n");
    const Clock::time_point deadline = Clock::now() + kLong;
    while (told.load(std::memory_order_relaxed) < 2 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    all.SetData(0, 100); // the reader has cut the second batch by now
    all.SetStrings(1, "B");
    const ItemStream::Taken second = stream.Take(Clock::now() + kLong);
    ASSERT_TRUE(second.Items);
    EXPECT_EQ(second.First, 0);
    EXPECT_EQ(ItemsOf(*second.Items), (std::vector<Item>{{"a", 0}, {"b", 1}, {"c", 2}}));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(second.Items->StringView(i).data(), texts[static_cast<size_t>(i)])
            << "item " << i << " repeated elsewhere than its text";
    EXPECT_EQ(ItemsOf(all), (std::vector<Item>{{"a", 100}, {"B", 1}}));
    all.AddRange(*second.Items, 2, 1);
    EXPECT_EQ(ItemsOf(all), (std::vector<Item>{{"a", 100}, {"B", 1}, {"c", 2}}));
}

TEST(ItemStream, AConsumerThatTakesLateGetsOneLargeBatch) {
    Pipe pipe;
    std::atomic<int> told{0};
    ItemStream stream(pipe.Reader(), '\n', InputLimits{}, [&] { ++told; });
    std::vector<Item> expected{{"first", 0}};
    pipe.Write("first\n");
    AwaitTold(told, 1);             // the first batch, which waits untaken
    for (int w = 0; w < 200; ++w) { // 200 writes: the reader cuts nothing more until the end
        std::string chunk;
        for (int k = 0; k < 50; ++k) {
            const int n = 1 + w * 50 + k;
            chunk += "line " + std::to_string(n) + "\n";
            expected.push_back({"line " + std::to_string(n), n});
        }
        pipe.Write(chunk);
    }
    pipe.CloseWriter();
    EXPECT_EQ(AwaitTold(told, 2), 2); // the end
    int batches = 0;
    EXPECT_EQ(TakeAll(stream, &batches), expected);
    EXPECT_EQ(batches, 1); // everything in one take
}

TEST(ItemStream, AShortInputThatIsAllThereComesAsOneBatchWithItsEnd) {
    Pipe pipe;
    pipe.Write("a\nb\nc\n");
    pipe.CloseWriter();
    ItemStream stream(pipe.Reader(), '\n', InputLimits{}, {});
    const ItemStream::Taken t = stream.Take(Clock::now() + kLong);
    EXPECT_TRUE(t.Ended); // the first take has the end too: no window says "reading"
    ASSERT_TRUE(t.Items);
    EXPECT_EQ(t.Items->Count(), 3);
}

TEST(ItemStream, NulSeparatedItemsKeepTheirInputPositions) {
    Pipe pipe;
    ItemStream stream(pipe.Reader(), '\0', InputLimits{}, {});
    pipe.Write(std::string("pear\0Apple\0banana\0", 18));
    pipe.CloseWriter();
    EXPECT_EQ(TakeAll(stream), (std::vector<Item>{{"pear", 0}, {"Apple", 1}, {"banana", 2}}));
}

TEST(ItemStream, ALimitPassedInTheMiddleOfTheInputIsItsError) {
    Pipe pipe;
    ItemStream stream(pipe.Reader(), '\n', InputLimits{.Items = 5}, {});
    pipe.Write("a\nb\nc\n");
    ItemStream::Taken first = stream.Take(Clock::now() + kLong);
    ASSERT_TRUE(first.Items);
    EXPECT_EQ(first.Items->Count(), 3);
    pipe.Write("d\ne\nf\n");
    try {
        TakeAll(stream);
        ADD_FAILURE() << "no error";
    } catch (const EInput& e) {
        EXPECT_STREQ(e.what(), "more items than the limit of 5");
    }
}

TEST(ItemStream, AnEmptyInputEndsWithoutItems) {
    Pipe pipe;
    ItemStream stream(pipe.Reader(), '\n', InputLimits{}, {});
    pipe.CloseWriter();
    int batches = 0;
    EXPECT_TRUE(TakeAll(stream, &batches).empty());
    EXPECT_EQ(batches, 0);
}

TEST(ItemStream, StopsWhileNothingArrives) {
    Pipe pipe; // the writer stays open and silent
    {
        ItemStream stream(pipe.Reader(), '\n', InputLimits{}, {});
        pipe.Write("only\n");
        ASSERT_TRUE(stream.Take(Clock::now() + kLong).Items);
        EXPECT_FALSE(stream.Take().Items);
    } // the destructor returns (else the test times out): the reader left its wait
}

// A file of n lines "/usr/share/doc/file-N" (22 to 27 bytes); the items it holds.
std::vector<Item> WriteFileItems(const std::string& path, int n) {
    std::ofstream f(path);
    std::vector<Item> items;
    for (int i = 0; i < n; ++i) {
        f << "/usr/share/doc/file-" << i << "\n";
        items.push_back({"/usr/share/doc/file-" + std::to_string(i), i});
    }
    return items;
}

TEST(ItemStream, AFileIsReadWholeInItsOrder) {
    const TempDir dir;
    const std::vector<Item> expected = WriteFileItems(dir / "items", 100000);
    const int fd = open((dir / "items").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        ItemStream stream(fd, '\n', InputLimits{}, {});
        EXPECT_EQ(TakeAll(stream), expected);
    }
    close(fd);
}

// A large file, taken at once, a while after its first batch, or for a sorted list (whole and
// sorted, with its sorted start ahead of it when asked for).
struct FileCase {
    const char* name;
    bool forSortedList;
    int waitMs; // before the first take
    int batches;
    int sortedStart = 0;
};
[[maybe_unused]] void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}
class LargeFile : public ::testing::TestWithParam<FileCase> {};

// 300,000 lines of 22 to 27 bytes (7.8 MB): the first read of 64 KiB holds at most 2,978 of
// them, and the rest is read only once they are taken. Every batch begins with the first
// item (for a sorted list: with the items of the batch before, the same entries), so a
// consumer can take the last one on whole.
TEST_P(LargeFile, ComesAsItsFirstReadThenAllOfIt) {
    const FileCase& c = GetParam();
    const TempDir dir;
    std::vector<Item> expected = WriteFileItems(dir / "items", 300000);
    if (c.forSortedList)
        std::stable_sort(expected.begin(), expected.end(), [](const Item& a, const Item& b) {
            return CompareTextCI(a.text, b.text) < 0;
        });
    const int fd = open((dir / "items").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::atomic<int> told{0};
    {
        ItemStream stream(
            fd, '\n', InputLimits{}, [&] { ++told; }, c.forSortedList, c.sortedStart);
        if (c.waitMs > 0) {
            AwaitTold(told, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(c.waitMs));
            EXPECT_EQ(told, 1);
            EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 65536) << "read on before the first take";
        }
        std::vector<Item> all;
        std::vector<const char*> before; // the texts of the batch before, in place
        int batches = 0;
        for (bool ended = false; !ended;) {
            ItemStream::Taken t = stream.Take(Clock::now() + kLong);
            ended = t.Ended;
            if (!t.Items) continue;
            ++batches;
            EXPECT_EQ(t.First, 0);
            if (!ended) {
                EXPECT_LE(t.Items->Count(), 65536 / 22) << "the first read, at once";
            }
            EXPECT_EQ(t.Items->Sorted(), c.forSortedList);
            all = ItemsOf(*t.Items);
            for (size_t i = 0; c.forSortedList && i < before.size(); ++i)
                ASSERT_EQ(t.Items->StringView(static_cast<int>(i)).data(), before[i]) << i;
            before.clear();
            for (int i = 0; i < t.Items->Count(); ++i)
                before.push_back(t.Items->StringView(i).data());
            if (!ended && c.sortedStart > 0) {
                EXPECT_EQ(all,
                          std::vector<Item>(expected.begin(), expected.begin() + c.sortedStart));
            }
        }
        EXPECT_EQ(batches, c.batches);
        EXPECT_EQ(all, expected);
    }
    close(fd);
}

INSTANTIATE_TEST_SUITE_P(Table, LargeFile,
                         ::testing::Values(FileCase{"TakenAtOnce", false, 0, 2},
                                           FileCase{"TakenAWhileAfter", false, 100, 2},
                                           FileCase{"ForASortedList", true, 0, 1},
                                           FileCase{"ForASortedListItsStartFirst", true, 0, 2, 40}),
                         [](const auto& p) { return std::string(p.param.name); });

// A consumer that defers the rest (a window that reads on once it is painted) gets the rest of
// a large file only once it releases it, even once the first batch is taken.
TEST(ItemStream, ADeferredRestOfALargeFileWaitsUntilReleased) {
    const TempDir dir;
    WriteFileItems(dir / "items", 300000);
    const int fd = open((dir / "items").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::atomic<int> told{0};
    {
        ItemStream stream(fd, '\n', InputLimits{}, [&] { ++told; });
        stream.DeferFileRest();
        ItemStream::Taken first = stream.Take(Clock::now() + kLong);
        ASSERT_TRUE(first.Items);
        EXPECT_FALSE(first.Ended);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(told, 1);
        EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 65536) << "read on before the release";
        stream.ReleaseFileRest();
        ItemStream::Taken rest;
        while (!rest.Ended)
            rest = stream.Take(Clock::now() + kLong);
        ASSERT_TRUE(rest.Items);
        EXPECT_EQ(rest.First, 0);
        EXPECT_EQ(rest.Items->Count(), 300000);
    }
    close(fd);
}

TEST(ItemStream, AFileOverTheLimitIsRefusedUnread) {
    const TempDir dir;
    {
        std::ofstream f(dir / "big");
        f << std::string(4096, 'x') << "\n";
    }
    const int fd = open((dir / "big").c_str(), O_RDONLY | O_CLOEXEC);
    ItemStream stream(fd, '\n', InputLimits{.Total = 1024}, {});
    EXPECT_THROW(TakeAll(stream), EInput);
    EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 0);
    close(fd);
}

// Each input limit holds exactly: an input at a limit is read whole, one byte or one item more
// is refused with the limit's message; from a pipe and from a file.
struct LimitCase {
    const char* name;
    InputLimits limits;
    std::string input;
    const char* error; // null: read, as `items` items
    int items;
};
[[maybe_unused]] void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class InputLimitAt : public ::testing::TestWithParam<std::tuple<LimitCase, bool>> {};

TEST_P(InputLimitAt, ReadsUpToItAndRefusesOneMore) {
    const auto& [c, fromFile] = GetParam();
    const TempDir dir;
    Pipe pipe;
    int fd = pipe.Reader();
    if (fromFile) {
        std::ofstream(dir / "input") << c.input;
        fd = open((dir / "input").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
    } else {
        pipe.Write(c.input);
        pipe.CloseWriter();
    }
    {
        ItemStream stream(fd, '\n', c.limits, {});
        try {
            const std::vector<Item> items = TakeAll(stream);
            EXPECT_EQ(c.error, nullptr) << "read " << items.size() << " items";
            EXPECT_EQ(static_cast<int>(items.size()), c.items);
        } catch (const EInput& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    if (fromFile) close(fd);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputLimitAt,
    ::testing::Combine(
        ::testing::Values(
            LimitCase{"ItemAtTheLimit", {.Item = 8}, "12345678\nab\n", nullptr, 2},
            LimitCase{"LastItemAtTheLimit", {.Item = 8}, "ab\n12345678", nullptr, 2},
            LimitCase{"ItemAByteOver",
                      {.Item = 8},
                      "123456789\nab\n",
                      "an item over the limit of 8 bytes",
                      0},
            LimitCase{"LastItemAByteOver",
                      {.Item = 8},
                      "ab\n123456789",
                      "an item over the limit of 8 bytes",
                      0},
            LimitCase{"ItemsAtTheLimit", {.Items = 3}, "a\nb\nc\n", nullptr, 3},
            LimitCase{"ItemsAtTheLimitTheLastOpen", {.Items = 3}, "a\nb\nc", nullptr, 3},
            LimitCase{
                "AnItemOver", {.Items = 3}, "a\nb\nc\nd\n", "more items than the limit of 3", 0},
            LimitCase{"AnItemOverTheLastOpen",
                      {.Items = 3},
                      "a\nb\nc\nd",
                      "more items than the limit of 3",
                      0},
            LimitCase{"TotalAtTheLimit", {.Total = 16}, "1234567\n1234567\n", nullptr, 2},
            LimitCase{"TotalAByteOver",
                      {.Total = 16},
                      "1234567\n1234567\nx",
                      "input over the limit of 16 bytes in all (see --max-input)",
                      0}),
        ::testing::Bool()),
    [](const auto& p) {
        return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) ? "File" : "Pipe");
    });

// Takes until the end; the sizes of the items in input order (without the items a batch
// repeats), so that very large items are not copied.
std::vector<size_t> ItemSizes(ItemStream& stream) {
    std::vector<size_t> sizes;
    for (;;) {
        ItemStream::Taken t = stream.Take(Clock::now() + kLong);
        if (t.Items)
            for (int i = static_cast<int>(sizes.size()) - t.First; i < t.Items->Count(); ++i)
                sizes.push_back(t.Items->StringView(i).size());
        if (t.Ended) return sizes;
    }
}

// The real bound on one item: an item of exactly 256 MiB (a sparse file of zero bytes, so
// quick to read) is read, one byte more is refused.
TEST(ItemStream, AnItemOfExactly256MiBIsReadAndOneByteMoreRefused) {
    for (const size_t size : {kMaxItemBytes, kMaxItemBytes + 1}) {
        SCOPED_TRACE(size);
        const TempDir dir;
        const int fd = open((dir / "item").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
        {
            ItemStream stream(fd, '\n', InputLimits{}, {});
            try {
                EXPECT_EQ(ItemSizes(stream), std::vector<size_t>{size});
                EXPECT_EQ(size, kMaxItemBytes) << "read";
            } catch (const EInput& e) {
                EXPECT_EQ(size, kMaxItemBytes + 1);
                EXPECT_STREQ(e.what(), "an item over the limit of 268435456 bytes (256 MiB)");
            }
        }
        close(fd);
    }
}

// The real bound on the count: kMaxItems empty lines are read, one more is refused.
TEST(ItemStream, ExactlyTheMostItemsAreReadAndOneMoreRefused) {
    for (const size_t count : {kMaxItems, kMaxItems + 1}) {
        SCOPED_TRACE(count);
        const TempDir dir;
        std::ofstream(dir / "items") << std::string(count, '\n');
        const int fd = open((dir / "items").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        {
            ItemStream stream(fd, '\n', InputLimits{}, {});
            try {
                size_t taken = 0;
                for (bool ended = false; !ended;) {
                    ItemStream::Taken t = stream.Take(Clock::now() + kLong);
                    ended = t.Ended;
                    if (t.Items) taken = static_cast<size_t>(t.First + t.Items->Count());
                }
                EXPECT_EQ(taken, kMaxItems);
                EXPECT_EQ(count, kMaxItems) << "read";
            } catch (const EInput& e) {
                EXPECT_EQ(count, kMaxItems + 1);
                EXPECT_STREQ(e.what(), "more items than the limit of 8388608");
            }
        }
        close(fd);
    }
}

} // namespace
