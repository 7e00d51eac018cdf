#pragma once
// A fresh directory under the temporary directory for one test; removed with its content at
// the end. Qt-free.

#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return FPath; }
    std::string operator/(const std::string& name) const { return FPath + "/" + name; }
    // A regular file with a line of content (its name).
    void File(const std::string& name) const;

private:
    std::string FPath;
};
