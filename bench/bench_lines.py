"""Writes the benchmarks' input to standard output: N lines of varied length, like file names,
"/usr/share/pkg-123/file-0004567.txt" (bench_filter.cpp and bench_filter_view.cpp make the
same lines in memory).

    python3 bench/bench_lines.py N > FILE
"""
import sys

n = int(sys.argv[1])
out = sys.stdout.buffer
words = ["alpha", "share", "doc", "lib", "usr", "local", "cache", "config", "data", "src"]
buf = []
for i in range(n):
    buf.append("/%s/%s/pkg-%d/file-%07d.txt\n" % (words[i % 10], words[(i // 10) % 10], i % 977, i))
    if len(buf) == 10000:
        out.write("".join(buf).encode())
        buf = []
out.write("".join(buf).encode())
