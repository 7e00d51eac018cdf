/*
 * Checks the FindFirst, FindNext and FindClose search against real directory entries made in a
 * temporary directory. The helpers create the files and collect what a search yields, and the
 * tests compare names, attributes, sizes and packed times with tables of expected values. A search
 * returns 0 as long as it has found an entry, and an error code otherwise. The last tests count
 * the process's open descriptors before and after, to see that a search gives back what it opened,
 * whether it failed, was closed, moved or simply went out of scope.
 */
#include "rtl/FindFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh, empty directory for each test, removed afterwards.
class FindFileTest : public ::testing::Test {
protected:
    // Joins the test's directory with a file name or with a search mask.
    AnsiString In(const AnsiString& name) const { return dir / name; }

    // Creates an empty file, or empties an existing one, with exactly the permissions in `mode`.
    void MakeFile(const AnsiString& name, mode_t mode = 0644) const {
        const int fd = open(In(name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, mode);
        ASSERT_GE(fd, 0) << name;
        close(fd);
        // The process's umask may have taken bits from the mode given to open, so it is set again
        // here.
        ASSERT_EQ(chmod(In(name).c_str(), mode), 0);
    }

    // Every entry the search yields, name and attributes, in the order found.
    static std::vector<std::pair<AnsiString, int>> List(const AnsiString& path, int attr) {
        std::vector<std::pair<AnsiString, int>> found;
        TSearchRec rec;
        // A non-zero code ends the loop both at the end of the list and on an error; a search that
        // fails at once gives an empty list.
        for (int rc = FindFirst(path, attr, rec); rc == 0; rc = FindNext(rec))
            found.emplace_back(rec.Name, rec.Attr);
        FindClose(rec);
        return found;
    }

    static std::vector<AnsiString> SortedNames(const AnsiString& path, int attr) {
        std::vector<AnsiString> names;
        for (const auto& [name, a] : List(path, attr))
            names.push_back(name);
        // The order of a directory's entries is not defined, so names are sorted before they are
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
};

// Seconds since the epoch for a date and time in the local zone; `month` counts from 1, as people
// write it.
time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    t.tm_isdst = -1;
    return mktime(&t);
}

// The count includes the descriptor the iterator itself opens to read the directory. That is the
// same for each call, so compare two counts and do not rely on one alone.
int OpenDescriptors() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

enum class Kind { File, ReadOnlyFile, Dir, LinkToDir, LinkToFile, Fifo, BrokenLink, Socket };

// An entry to create, with what a search must say about it.
struct EntryCase {
    const char* what;
    AnsiString name;
    Kind kind;
    int attr;             // reported with faAnyFile
    bool listedAsArchive; // found with attr faArchive
};

// Links are reported as what they lead to, and a link that leads nowhere as faSysFile. A leading
// dot makes an entry hidden, "." and ".." included. The links name "subdir" and "plain.txt", so
// those two rows must keep their names. A faArchive search leaves out hidden entries, directories
// and system files but still lists the read-only file.
const EntryCase kEntries[] = {
    {"plain file", "plain.txt", Kind::File, faArchive, true},
    {"read-only file", "readonly.txt", Kind::ReadOnlyFile, faReadOnly | faArchive, true},
    {"hidden file", ".hidden", Kind::File, faHidden | faArchive, false},
    {"subdirectory", "subdir", Kind::Dir, faDirectory, false},
    {"hidden directory", ".cache", Kind::Dir, faHidden | faDirectory, false},
    {"link to a directory", "dirlink", Kind::LinkToDir, faDirectory, false},
    {"link to a file", "filelink", Kind::LinkToFile, faArchive, true},
    {"fifo", "pipe", Kind::Fifo, faSysFile, false},
    {"broken link", "dangling", Kind::BrokenLink, faSysFile, false},
    {"socket", "sock", Kind::Socket, faSysFile, false},
    {"name that is not UTF-8", "caf\xe9.txt", Kind::File, faArchive, true},
    {"name with a space", "two words.txt", Kind::File, faArchive, true},
    {"name with a newline", "line\nbreak", Kind::File, faArchive, true},
    {"the directory itself", ".", Kind::Dir, faHidden | faDirectory, false},
    {"its parent", "..", Kind::Dir, faHidden | faDirectory, false},
};

// The temporary directory filled with one entry of each kind.
class FindFileEntries : public FindFileTest {
protected:
    void SetUp() override {
        FindFileTest::SetUp();
        for (const auto& e : kEntries) {
            const AnsiString path = In(e.name);
            switch (e.kind) {
            case Kind::File:
                MakeFile(e.name);
                break;
            case Kind::ReadOnlyFile:
                MakeFile(e.name, 0444);
                break;
            case Kind::Dir:
                // These two exist in any directory already, and mkdir would fail on them.
                if (e.name != "." && e.name != "..") {
                    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
                }
                break;
            case Kind::LinkToDir:
                // A relative target is resolved from the link's own directory, so the bare name is
                // enough.
                ASSERT_EQ(symlink("subdir", path.c_str()), 0);
                break;
            case Kind::LinkToFile:
                ASSERT_EQ(symlink("plain.txt", path.c_str()), 0);
                break;
            case Kind::Fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
                break;
            case Kind::BrokenLink:
                ASSERT_EQ(symlink("nowhere", path.c_str()), 0);
                break;
            case Kind::Socket: {
                sockaddr_un addr{};
                addr.sun_family = AF_UNIX;
                // sun_path is a short fixed array. A path strictly shorter than it leaves at least
                // one of the zeroed bytes as the terminator.
                ASSERT_LT(path.size(), sizeof addr.sun_path);
                path.copy(addr.sun_path, path.size());
                const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                ASSERT_GE(fd, 0);
                // bind creates the entry in the directory, and it stays there after the socket is
                // closed. This is an EXPECT so that a failure still reaches the close.
                EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
                close(fd);
                break;
            }
            }
        }
    }
};

TEST_F(FindFileEntries, ArchiveSearchListsOnlyEntriesWithoutSpecialAttributes) {
    const auto found = List(In("*.*"), faArchive);
    size_t listed = 0;
    for (const auto& e : kEntries) {
        SCOPED_TRACE(e.what);
        const auto n = std::count_if(found.begin(), found.end(),
                                     [&](const auto& f) { return f.first == e.name; });
        // Counting, not just looking the name up, also catches an entry that is listed twice.
        EXPECT_EQ(n, e.listedAsArchive ? 1 : 0);
        listed += e.listedAsArchive;
    }
    // Together with the counts above, this rules out names that are not in the table.
    EXPECT_EQ(found.size(), listed);
}

TEST_F(FindFileEntries, AnyFileSearchReportsTheAttributesOfEveryEntry) {
    // Maps take the directory's order out of the comparison, and a missing or an extra entry makes
    // them differ.
    std::map<AnsiString, int> expected, found;
    for (const auto& e : kEntries)
        expected[e.name] = e.attr;
    for (const auto& [name, attr] : List(In("*"), faAnyFile))
        found[name] = attr;
    EXPECT_EQ(found, expected);
}

TEST_F(FindFileEntries, ReportsSizeAndPackedLocalModificationTime) {
    struct Case {
        const char* what;
        AnsiString name;
        int64_t size;
        time_t mtime;
        int time;
    };
    // The date is in the high 16 bits: year since 1980 times 512, plus month times 32, plus day.
    // The time is in the low 16: hour times 2048, plus minute times 32, plus half the seconds. For
    // 2021-03-04 05:06:07 that is 41, 3, 4, giving 0x5264, and 5, 6, 3, giving 0x28C3. From 2044
    // the year part reaches 64 and sets the top bit, so the int is negative.
    const Case cases[] = {
        {"odd seconds round down", "t2021", 5, LocalTime(2021, 3, 4, 5, 6, 7), 0x526428C3},
        {"size beyond 32 bits; year after 2043 sets the top bit", "t2099", 5'000'000'000,
         LocalTime(2099, 12, 31, 23, 59, 58), static_cast<int>(0xEF9FBF7Du)},
        {"before 1980 clamps to 1980-01-01", "t1975", 0, LocalTime(1975, 6, 1, 12, 0, 0),
         0x00210000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFile(c.name);
        // Sets the length without writing any data, so the file of 5,000,000,000 bytes need not
        // take that much disk space. It must come before the time is set, as changing the size
        // changes the modification time as well.
        ASSERT_EQ(truncate(In(c.name).c_str(), c.size), 0);
        // The first element is the access time, left as it is; the second is the modification
        // time.
        const timespec times[2] = {{0, UTIME_OMIT}, {c.mtime, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, In(c.name).c_str(), times, 0), 0);

        TSearchRec rec;
        ASSERT_EQ(FindFirst(In(c.name), faArchive, rec), 0);
        EXPECT_EQ(rec.Size, c.size);
        EXPECT_EQ(rec.Time, c.time);
    }
}

TEST_F(FindFileTest, MaskMatchesStarAndQuestionMark) {
    // "a.conf" and "A.CONF" must be two files, so the test needs a file system that tells upper
    // from lower case. The last two names end in the same letter, once as two bytes of UTF-8 and
    // once as a single byte that is not valid UTF-8.
    const AnsiString names[] = {"a.conf", "b.conf", "A.CONF",     "abc",         "aXc",
                                "ac",     "abbc",   "x.conf.bak", "caf\xc3\xa9", "caf\xe9"};
    for (const auto& n : names)
        MakeFile(n);
    std::vector<AnsiString> all(std::begin(names), std::end(names));
    std::sort(all.begin(), all.end());

    struct Case {
        const char* what;
        AnsiString mask;
        std::vector<AnsiString> expected;
    };
    // The expected names are in byte order, as SortedNames returns them: "aXc" comes before "abc"
    // because capitals sort before small letters.
    const Case cases[] = {
        {"*.* matches every name, with or without a dot", "*.*", all},
        {"* matches every name", "*", all},
        {"*.conf matches that extension, case-sensitively", "*.conf", {"a.conf", "b.conf"}},
        {"? matches exactly one character", "a?c", {"aXc", "abc"}},
        {"* matches any run, the empty one too", "a*c", {"aXc", "abbc", "abc", "ac"}},
        {"? matches a UTF-8 character or a lone byte", "caf?", {"caf\xc3\xa9", "caf\xe9"}},
        {"a final .* also matches no extension", "abc.*", {"abc"}},
        {"a name without wildcards matches itself", "ac", {"ac"}},
        {"trailing text must match", "*.conf.b?k", {"x.conf.bak"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SortedNames(In(c.mask), faArchive), c.expected);
    }
}

TEST_F(FindFileTest, LargeDirectoryListsEachEntryOnceInDirectoryOrderWithItsOwnSize) {
    constexpr int kFiles = 17000; // enough to be read and stat'ed in several parts
    for (int i = 0; i < kFiles; ++i) {
        const AnsiString name = (i % 100 == 0 ? "." : "") + std::to_string(i); // some hidden
        const int fd = open(In(name).c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        // Each file is as long as its number, so a size attached to the wrong name shows up.
        ASSERT_EQ(ftruncate(fd, i), 0);
        close(fd);
    }
    std::vector<AnsiString> expected;
    // The expected order is taken from readdir itself. Skipping names with a dot drops the 170
    // hidden files as well as "." and "..", which leaves 16830.
    DIR* d = opendir(dir.Path().c_str());
    ASSERT_NE(d, nullptr);
    while (const dirent* e = readdir(d))
        if (e->d_name[0] != '.') expected.emplace_back(e->d_name);
    closedir(d);

    std::vector<AnsiString> names;
    int wrongSizes = 0;
    TSearchRec rec;
    for (int rc = FindFirst(In("*"), faArchive, rec); rc == 0; rc = FindNext(rec)) {
        names.push_back(rec.Name);
        wrongSizes += rec.Size != std::stoll(rec.Name);
    }
    // Comparing the lists unsorted checks the order too, and a repeated or lost entry makes them
    // differ.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(wrongSizes, 0);
}

TEST_F(FindFileTest, FailedSearchReturnsNonZeroAndHoldsNothing) {
    MakeFile("plain.txt");
    ASSERT_EQ(mkdir(In("subdir").c_str(), 0755), 0);
    struct Case {
        const char* what;
        AnsiString path;
        int rc;
    };
    // The second case finds "subdir" by its name, but a faArchive search skips directories, so the
    // result is the same as for no match. The last two return the system's own error code.
    const Case cases[] = {
        {"mask matches nothing", In("*.none"), ERROR_NO_MORE_FILES},
        {"only entries the filter skips match", In("sub*"), ERROR_NO_MORE_FILES},
        {"missing directory", In("missing/*.*"), ENOENT},
        {"a file in place of the directory", In("plain.txt/*.*"), ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = OpenDescriptors();
        TSearchRec rec;
        // Stays 0 if FindFirst throws, so the check of the code fails then too.
        int rc = 0;
        EXPECT_NO_THROW(rc = FindFirst(c.path, faArchive, rec));
        EXPECT_EQ(rc, c.rc);
        // Checked before FindClose: a failed search must have let go of its directory by itself.
        EXPECT_EQ(OpenDescriptors(), before);
        // The record holds no search, so there is nothing to go on with.
        EXPECT_EQ(FindNext(rec), EBADF);
        FindClose(rec);
        FindClose(rec);
    }
}

TEST_F(FindFileTest, SearchIsReleasedExactlyOnceOnEveryPath) {
    // Two files, so that after FindFirst there is one more entry for the moved search to find.
    MakeFile("one");
    MakeFile("two");
    struct Case {
        const char* what;
        std::function<void()> use;
    };
    // Each case keeps its records inside its own function, so they are destroyed before the
    // descriptors are counted again.
    const Case cases[] = {
        {"FindClose twice",
         [&] {
             TSearchRec rec;
             ASSERT_EQ(FindFirst(In("*"), faArchive, rec), 0);
             FindClose(rec);
             FindClose(rec);
             EXPECT_EQ(FindNext(rec), EBADF);
         }},
        {"FindClose on a record that never searched",
         [] {
             TSearchRec rec;
             FindClose(rec);
         }},
        {"record destroyed without FindClose",
         [&] {
             TSearchRec rec;
             ASSERT_EQ(FindFirst(In("*"), faArchive, rec), 0);
         }},
        {"FindFirst again on a record in use",
         [&] {
             TSearchRec rec;
             ASSERT_EQ(FindFirst(In("*"), faArchive, rec), 0);
             // The record's first search must be released here, as nothing refers to it
             // afterwards.
             ASSERT_EQ(FindFirst(In("*"), faArchive, rec), 0);
             FindClose(rec);
         }},
        {"searching to the end",
         [&] {
             TSearchRec rec;
             int rc = FindFirst(In("*"), faArchive, rec);
             while (rc == 0)
                 rc = FindNext(rec);
             EXPECT_EQ(rc, ERROR_NO_MORE_FILES);
             // A search that ran to its end keeps answering that there are no more files, unlike a
             // closed or failed one, which answers EBADF.
             EXPECT_EQ(FindNext(rec), ERROR_NO_MORE_FILES);
             FindClose(rec);
         }},
        {"moved search goes on in its new record",
         [&] {
             TSearchRec first;
             ASSERT_EQ(FindFirst(In("*"), faArchive, first), 0);
             const AnsiString firstName = first.Name;
             TSearchRec second = std::move(first);
             // The move took the search away, so the old record behaves like a closed one.
             EXPECT_EQ(FindNext(first), EBADF);
             ASSERT_EQ(FindNext(second), 0);
             EXPECT_NE(second.Name, firstName);
             // Closing the emptied record must not touch the search that now belongs to `second`.
             FindClose(first);
             TSearchRec third;
             ASSERT_EQ(FindFirst(In("*"), faArchive, third), 0);
             third = std::move(second); // releases third's own search
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = OpenDescriptors();
        c.use();
        EXPECT_EQ(OpenDescriptors(), before);
    }
}

} // namespace
