#pragma once
/// @file
/// One scan of a list's rows shared out to the helper threads (rtl/HelperThreads): each thread
/// visits consecutive slices of the candidates and writes only its slices' results, which are
/// then joined in the candidates' order. The vectors keep their memory from scan to scan.

#include "rtl/HelperThreads.h"
#include "rtl/Namespaces.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace chsl::rtl {

/// The rows a scan looks at: count consecutive rows from first, or the listed ones.
struct TRowCandidates {
    const int* listed;
    int first;
    int count;
    int At(int k) const { return listed ? listed[k] : first + k; }
};

namespace scan_detail {
inline constexpr int kRowsPerThread = 16384; // fewer rows than this are not worth a thread
inline constexpr size_t kMaxThreads = 8;
inline constexpr size_t kPiecesPerThread = 4; // a helper that starts late leaves its pieces
} // namespace scan_detail

/// visit(row, out) appends what row yields (nothing when it is not kept) to out.
template <class T, class Visit>
void ScanSlices(const TRowCandidates& c, std::vector<T>& out, std::vector<std::vector<T>>& parts,
                const Visit& visit) {
    using namespace scan_detail;
    const size_t wanted = static_cast<size_t>(c.count / kRowsPerThread);
    const size_t threads = std::clamp(wanted, size_t{1}, std::min(UsableProcessors(), kMaxThreads));
    out.clear();
    if (threads == 1) {
        for (int k = 0; k < c.count; ++k)
            visit(c.At(k), out);
        return;
    }
    const size_t slices = threads * kPiecesPerThread;
    auto bound = [&](size_t k) {
        return static_cast<int>(int64_t{c.count} * static_cast<int64_t>(k) /
                                static_cast<int64_t>(slices));
    };
    parts.resize(slices);
    TPieces pieces(slices);
    RunOnHelpers(threads - 1, [&] {
        for (size_t k; pieces.Take(k);) {
            std::vector<T>& part = parts[k];
            part.clear();
            for (int i = bound(k); i < bound(k + 1); ++i)
                visit(c.At(i), part);
        }
    });
    size_t total = 0;
    for (const std::vector<T>& part : parts)
        total += part.size();
    out.reserve(total);
    for (const std::vector<T>& part : parts)
        out.insert(out.end(), part.begin(), part.end());
}

} // namespace chsl::rtl
