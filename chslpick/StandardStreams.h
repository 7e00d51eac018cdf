#pragma once
// Standard input, output and error made safe before anything else opens a file. A descriptor
// 0, 1 or 2 that the caller left closed would otherwise be the next file opened (the X
// connection, say): the items would be read from it, the choice written into it. And a reader
// of standard output that went away must be a write error, not a signal that ends the process.

// Which of the standard streams were closed at start; each now refers to /dev/null.
struct ClosedStreams {
    bool Input = false;
    bool Output = false;
    bool Error = false;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, and has a write to a pipe
// without a reader fail with EPIPE instead of raising SIGPIPE. Call first thing in main.
ClosedStreams PrepareStandardStreams();

// The message of a read from, or a write to, a closed standard stream.
inline constexpr const char* kClosedStreamReason = "it is closed";
