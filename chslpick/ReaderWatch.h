#pragma once
// The reader of a modeless run's output going away (`chslpick --modeless | head -n1`) ends the
// run at once, not at the user's next double-click: while the window waits for the user,
// a thread watches standard output, when it is a pipe or a socket, for the other end closing.

#include <functional>
#include <memory>
#include <thread>

class ReaderWatch {
public:
    // Watches fd until destroyed. When its reader goes away, onGone runs once on the
    // user-interface thread (a call queued there wakes the run's wait), unless the watch is
    // destroyed first.
    ReaderWatch(int fd, std::function<void()> onGone);
    ~ReaderWatch();
    ReaderWatch(const ReaderWatch&) = delete;
    ReaderWatch& operator=(const ReaderWatch&) = delete;

private:
    void Watch(int fd) const;
    std::function<void()> FOnGone;
    std::shared_ptr<const ReaderWatch*> FAlive; // the queued call finds it gone once destroyed
    int FStop[2] = {-1, -1};                    // a pipe whose closing stops the watch
    std::thread FThread;
};
