#pragma once
// The reader of a modeless run's output going away (`chslpick --modeless | head -n1`) ends the
// run at once, not at the user's next double-click: while the window waits for the user,
// a thread watches standard output, when it is a pipe or a socket, for the other end closing.

#include <thread>

class ReaderWatch {
public:
    // Watches fd until destroyed. When its reader goes away, reports the output error and
    // ends the process with exit status 2: nothing is left to deliver, and the event loop
    // cannot be woken from another thread.
    explicit ReaderWatch(int fd);
    ~ReaderWatch();
    ReaderWatch(const ReaderWatch&) = delete;
    ReaderWatch& operator=(const ReaderWatch&) = delete;

private:
    void Watch(int fd) const;
    int FStop[2] = {-1, -1}; // a pipe whose closing stops the watch
    std::thread FThread;
};
