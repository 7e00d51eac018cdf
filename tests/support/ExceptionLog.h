#pragma once
// Records what reaches the application's exception report instead of showing a box; while it
// lives it is the report. Qt-free.

#include "controls/Forms.h"

#include <exception>
#include <string>
#include <vector>

class ExceptionLog : public TObject {
public:
    ExceptionLog() { Application->OnException = TExceptionEvent(this, &ExceptionLog::Record); }
    ~ExceptionLog() override { Application->OnException = TExceptionEvent(); }
    ExceptionLog(const ExceptionLog&) = delete;
    ExceptionLog& operator=(const ExceptionLog&) = delete;
    void Record(TObject*, const std::exception& e) { messages.emplace_back(e.what()); }
    std::vector<std::string> messages;
};
