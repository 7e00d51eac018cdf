#pragma once
/// @file
/// Directory search: the entries of one directory whose names match a mask, filtered by
/// attribute, one entry per step.
///
///   TSearchRec rec;
///   for (int rc = FindFirst("/etc/*.conf", faArchive, rec); rc == 0; rc = FindNext(rec))
///       use(rec.Name);
///   FindClose(rec);
///
/// The path is a directory and a mask in its last component: '*' matches any run of
/// characters, '?' exactly one (a UTF-8 character, or a single byte that is not part of
/// one), and a mask ending in ".*" also matches a name without that extension, so "*.*"
/// matches every name. Names compare byte for byte, case-sensitively, as Linux stores them.

#include "rtl/Export.h"
#include "rtl/Namespaces.h"
#include "rtl/Types.h"

#include <cstdint>
#include <memory>

namespace chsl::rtl {

/// Attributes of an entry. On Linux: a name beginning with '.' is hidden; a directory (links
/// followed) is a directory; anything that is neither a regular file nor a directory once links
/// are followed (device, socket, pipe, broken link) is a system entry; a regular file that its
/// owner may not write is read-only; every regular file is archive.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

/// Result of FindFirst and FindNext when no further entry matches (the original platform's
/// code for "no more files"). Any other non-zero result is the errno of the call that failed:
/// ENOENT for a missing directory, ENOTDIR, EACCES, and so on.
constexpr int ERROR_NO_MORE_FILES = 18;

struct CHSL_API TSearchRec {
    int Time = 0;        ///< last modification, local time, packed DOS date (high) and time (low)
    int64_t Size = 0;    ///< in bytes
    int Attr = 0;        ///< fa... attributes
    AnsiString Name;     ///< the entry's own name, without directory, bytes exactly as stored
    int ExcludeAttr = 0; ///< the special attributes (faHidden ... faDirectory) the search skips

    /// A record holds at most one open search and releases it when it is destroyed, so a
    /// search never leaks; moving hands the search over, copying is not possible.
    TSearchRec();
    ~TSearchRec();
    TSearchRec(TSearchRec&&) noexcept;
    TSearchRec& operator=(TSearchRec&&) noexcept;
    TSearchRec(const TSearchRec&) = delete;
    TSearchRec& operator=(const TSearchRec&) = delete;

private:
    struct Handle;
    std::unique_ptr<Handle> FHandle; ///< null when the record holds no search
    friend int FindFirst(const AnsiString& path, int attr, TSearchRec& rec);
    friend int FindNext(TSearchRec& rec);
    friend void FindClose(TSearchRec& rec);
};

/// Starts a search and fills rec with the first entry that matches the mask and passes the
/// filter: an entry is skipped when it carries any of faHidden, faSysFile, faVolumeID and
/// faDirectory that attr does not include. A search rec already held is released first.
/// Returns 0, or non-zero when the directory cannot be read or no entry matches; then nothing
/// is left to release. Never throws for a missing or unreadable directory.
CHSL_API int FindFirst(const AnsiString& path, int attr, TSearchRec& rec);

/// Fills rec with the next matching entry and returns 0, or returns non-zero when there is none
/// (ERROR_NO_MORE_FILES), when reading the directory fails (errno; the entries already returned
/// stand), or when rec holds no search (EBADF). Entries come in the order the file system
/// enumerates them; one removed while the search runs is passed over. On a large directory the
/// call may stat entries on short-lived helper threads, all joined before it returns.
CHSL_API int FindNext(TSearchRec& rec);

/// Releases the search rec holds; does nothing when it holds none.
CHSL_API void FindClose(TSearchRec& rec);

} // namespace chsl::rtl
