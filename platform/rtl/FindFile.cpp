#include "rtl/FindFile.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace chsl::rtl {

// Nearly all the time a listing takes goes into one stat call per entry. Entries are therefore
// read from the directory in batches, in chunks that helper threads stat while the directory
// is still being read; a directory of fewer than a chunk of matching entries uses no thread.

namespace {

constexpr int kSpecialAttr = faHidden | faSysFile | faVolumeID | faDirectory;
constexpr int kVanished = -1;                  // Entry::error of an entry removed since it was read
constexpr size_t kChunkSize = 256;             // entries a thread stats at a time
constexpr size_t kBatchSize = 64 * kChunkSize; // entries read ahead at most
constexpr size_t kMaxHelpers = 7;

struct Entry {
    size_t offset = 0; // of the NUL-terminated name in Chunk::names
    size_t length = 0;
    int attr = 0;  // from the name and type, completed by the stat
    int error = 0; // 0, kVanished, or the errno of a failed stat
    int64_t size = 0;
    time_t mtime = 0;
};

struct Chunk {
    std::vector<Entry> entries;
    AnsiString names; // the entries' names, one after another
};

// One open search: the directory, the mask, and the batch being returned.
struct Search {
    DIR* dir = nullptr;
    AnsiString mask;
    bool matchAll = false; // the mask is "*" or "*.*"
    std::vector<std::unique_ptr<Chunk>> batch;
    size_t chunk = 0, next = 0; // the first entry of batch not yet returned
    int endCode = 0; // once the directory is exhausted or failed, the result that ends the search
    Search() = default;
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;
    ~Search() {
        if (dir) closedir(dir);
    }
};

} // namespace

struct TSearchRec::Handle : Search {};

TSearchRec::TSearchRec() = default;
TSearchRec::~TSearchRec() = default;
TSearchRec::TSearchRec(TSearchRec&&) noexcept = default;
TSearchRec& TSearchRec::operator=(TSearchRec&&) noexcept = default;

namespace {

// Length of the character at s[i]: a well-formed UTF-8 sequence, or else one byte.
size_t CharLen(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t n = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
    if (n == 1 || i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Whether name matches mask ('*' any run, '?' one character, a final ".*" also matching the
// end of the name). On a mismatch only the most recent '*' needs to take one more character:
// whatever an earlier '*' could absorb, the later one can absorb as well.
bool MatchesMask(std::string_view mask, std::string_view name) {
    size_t m = 0, n = 0;
    size_t starMask = std::string_view::npos, starName = 0;
    while (true) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = ++m;
            starName = n;
            continue;
        }
        if (n == name.size()) {
            if (m == mask.size() || mask.substr(m) == ".*") return true;
        } else if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            n += mask[m] == '?' ? CharLen(name, n) : 1;
            ++m;
            continue;
        }
        if (starMask == std::string_view::npos || starName == name.size()) return false;
        starName += CharLen(name, starName);
        m = starMask;
        n = starName;
    }
}

// The platform's file time: local date and time packed as DOS does, date in the high word
// ((year - 1980) << 9 | month << 5 | day) and time in the low word (hour << 11 | minute << 5 |
// second / 2). Times before 1980 or after 2107, which the packing cannot hold, are clamped.
constexpr int PackDosTime(int year, int month, int day, int hour, int minute, int second) {
    const auto date = static_cast<uint32_t>((year - 1980) << 9 | month << 5 | day);
    const auto time = static_cast<uint32_t>(hour << 11 | minute << 5 | second / 2);
    return static_cast<int>(date << 16 | time);
}

int PackedLocalTime(time_t t) {
    tm lt{};
    if (!localtime_r(&t, &lt) || lt.tm_year < 1980 - 1900) return PackDosTime(1980, 1, 1, 0, 0, 0);
    if (lt.tm_year > 2107 - 1900) return PackDosTime(2107, 12, 31, 23, 59, 58);
    return PackDosTime(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min,
                       lt.tm_sec);
}

// The special attribute an entry's type in the directory already tells, without a stat call;
// links and unknown types need one.
int AttrFromDirentType(unsigned char type) {
    switch (type) {
    case DT_DIR:
        return faDirectory;
    case DT_FIFO:
    case DT_SOCK:
    case DT_CHR:
    case DT_BLK:
        return faSysFile;
    default:
        return 0;
    }
}

void StatEntry(int dfd, const char* name, Entry& e) {
    struct stat st;
    if (fstatat(dfd, name, &st, 0) == 0) {
        if (S_ISDIR(st.st_mode))
            e.attr |= faDirectory;
        else if (S_ISREG(st.st_mode))
            e.attr |= faArchive | ((st.st_mode & S_IWUSR) ? 0 : faReadOnly);
        else
            e.attr |= faSysFile;
    } else if (fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        e.attr |= faSysFile; // a link that cannot be followed
    } else {
        e.error = errno == ENOENT ? kVanished : errno != 0 ? errno : EIO;
        return;
    }
    e.size = st.st_size;
    e.mtime = st.st_mtime;
}

// Stats the chunks handed to it, on helper threads started as full chunks arrive and, once
// Finish is called, on the calling thread too. Finish (or the destructor) returns when every
// chunk handed over is done.
class StatPool {
public:
    explicit StatPool(int dfd) : FDir(dfd) { FHelpers.reserve(kMaxHelpers); }
    StatPool(const StatPool&) = delete;
    StatPool& operator=(const StatPool&) = delete;
    ~StatPool() { Finish(); }

    void Add(Chunk* chunk) {
        {
            std::lock_guard lock(FMutex);
            FPending.push_back(chunk);
        }
        FWake.notify_one();
        if (chunk->entries.size() < kChunkSize || FHelpers.size() == kMaxHelpers) return;
        try {
            FHelpers.emplace_back([this] { Help(); });
        } catch (const std::exception&) {
            // No thread to be had: the calling thread does the work in Finish.
        }
    }

    void Finish() {
        {
            std::lock_guard lock(FMutex);
            FDone = true;
        }
        FWake.notify_all();
        Work(FDir);
        for (auto& t : FHelpers)
            t.join();
        FHelpers.clear();
    }

private:
    // A helper looks names up through a descriptor of its own: threads sharing one contend
    // for its reference count in every call.
    void Help() {
        const int fd = openat(FDir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        Work(fd >= 0 ? fd : FDir);
        if (fd >= 0) close(fd);
    }

    void Work(int dfd) {
        while (Chunk* c = Take())
            for (auto& e : c->entries)
                StatEntry(dfd, c->names.data() + e.offset, e);
    }

    // The next chunk to stat; null once there is none and none will come.
    Chunk* Take() {
        std::unique_lock lock(FMutex);
        FWake.wait(lock, [this] { return FTaken < FPending.size() || FDone; });
        return FTaken < FPending.size() ? FPending[FTaken++] : nullptr;
    }

    const int FDir;
    std::mutex FMutex;
    std::condition_variable FWake;
    std::vector<Chunk*> FPending; // handed over, in order
    size_t FTaken = 0;            // of FPending, those a thread has taken
    bool FDone = false;
    std::vector<std::thread> FHelpers;
};

// Reads the next batch of entries that match the mask and that the name and type alone do
// not exclude, and stats them.
void ReadBatch(Search& h, int exclude) {
    h.batch.clear();
    h.chunk = h.next = 0;
    try {
        StatPool pool(dirfd(h.dir));
        Chunk* filling = nullptr;
        for (size_t count = 0; count < kBatchSize;) {
            errno = 0;
            const dirent* d = readdir(h.dir);
            if (!d) {
                h.endCode = errno != 0 ? errno : ERROR_NO_MORE_FILES;
                break;
            }
            const std::string_view name(d->d_name);
            if (!h.matchAll && !MatchesMask(h.mask, name)) continue;
            const int attr = name[0] == '.' ? faHidden : 0;
            if ((attr | AttrFromDirentType(d->d_type)) & exclude) continue;
            if (!filling) {
                filling = h.batch.emplace_back(std::make_unique<Chunk>()).get();
                filling->entries.reserve(kChunkSize);
            }
            filling->entries.push_back({filling->names.size(), name.size(), attr});
            filling->names.append(name.data(), name.size() + 1);
            ++count;
            if (filling->entries.size() == kChunkSize) {
                pool.Add(filling);
                filling = nullptr;
            }
        }
        if (filling) pool.Add(filling);
    } catch (...) {
        // Out of memory: the search ends here, without entries that were never stat'ed.
        h.batch.clear();
        h.endCode = ENOMEM;
        throw;
    }
}

// Fills rec with the next entry that passes the filter.
int FindMatching(TSearchRec& rec, Search& h) {
    while (true) {
        for (; h.chunk < h.batch.size(); ++h.chunk, h.next = 0) {
            const Chunk& c = *h.batch[h.chunk];
            while (h.next < c.entries.size()) {
                const Entry& e = c.entries[h.next++];
                if (e.error == kVanished || (e.error == 0 && (e.attr & rec.ExcludeAttr))) continue;
                if (e.error != 0) {
                    h.endCode = e.error; // the entries after a failed one are not returned
                    h.batch.clear();
                    return h.endCode;
                }
                rec.Name.assign(c.names, e.offset, e.length);
                rec.Attr = e.attr;
                rec.Size = e.size;
                rec.Time = PackedLocalTime(e.mtime);
                return 0;
            }
        }
        if (h.endCode != 0) return h.endCode;
        ReadBatch(h, rec.ExcludeAttr);
    }
}

} // namespace

int FindFirst(const AnsiString& path, int attr, TSearchRec& rec) {
    FindClose(rec);
    const size_t slash = path.rfind('/');
    const AnsiString dir = slash == AnsiString::npos ? "."
                           : slash == 0              ? "/"
                                                     : path.substr(0, slash);
    if (dir.find('\0') != AnsiString::npos) return ENOENT; // no such path can exist
    auto h = std::make_unique<TSearchRec::Handle>();
    h->mask = slash == AnsiString::npos ? path : path.substr(slash + 1);
    h->matchAll = h->mask == "*" || h->mask == "*.*";
    h->dir = opendir(dir.c_str());
    if (!h->dir) return errno != 0 ? errno : EIO;

    rec.ExcludeAttr = ~attr & kSpecialAttr;
    const int rc = FindMatching(rec, *h);
    if (rc == 0) rec.FHandle = std::move(h);
    return rc;
}

int FindNext(TSearchRec& rec) {
    if (!rec.FHandle) return EBADF;
    return FindMatching(rec, *rec.FHandle);
}

void FindClose(TSearchRec& rec) {
    rec.FHandle.reset();
}

} // namespace chsl::rtl
