// The file list's content: the entries of the listing directory that FormCreate offers.
#include "DemoTest.h"

#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Fills a directory with one entry of each kind and checks which of them the form offers in
// Chooselet2. A row of the table names the entry, makes it and says whether it belongs in the
// list. The entries must be made before CreateForm, as the form reads the directory while it is
// built. The form is never shown here, because the chooser's items can be read without a window.
struct EntryCase {
    const char* proves;
    std::string name;
    std::function<void(const TempDir&, const std::string&)> make;
    bool listed;
};

// The links name their targets relative to the directory, so "filelink" needs the entry
// "plain.txt" and "dirlink" needs "subdir". Removing either target would leave a broken link and
// change what its case proves.
const std::vector<EntryCase>& Entries() {
    static const std::vector<EntryCase> entries = {
        {"PlainFile", "plain.txt", [](const TempDir& d, const std::string& n) { d.File(n); }, true},
        {"NameWithoutExtension", "README",
         [](const TempDir& d, const std::string& n) { d.File(n); }, true},
        {"ReadOnlyFile", "readonly.txt",
         [](const TempDir& d, const std::string& n) {
             d.File(n);
             // Done after the file is made; it replaces all permissions, leaving 0444.
             fs::permissions(d / n, fs::perms::owner_read | fs::perms::group_read |
                                        fs::perms::others_read);
         },
         true},
        {"LinkToFile", "filelink",
         [](const TempDir& d, const std::string& n) { fs::create_symlink("plain.txt", d / n); },
         true},
        {"NotUtf8", "caf\xE9\xFF.txt", [](const TempDir& d, const std::string& n) { d.File(n); },
         true},
        {"SpacesQuotesNewline", "it's a \"file\"\nwith two lines",
         [](const TempDir& d, const std::string& n) { d.File(n); }, true},
        {"HiddenFile", ".hidden", [](const TempDir& d, const std::string& n) { d.File(n); }, false},
        {"Subdirectory", "subdir",
         [](const TempDir& d, const std::string& n) { fs::create_directory(d / n); }, false},
        {"HiddenSubdirectory", ".config",
         [](const TempDir& d, const std::string& n) { fs::create_directory(d / n); }, false},
        {"LinkToDirectory", "dirlink",
         [](const TempDir& d, const std::string& n) {
             fs::create_directory_symlink("subdir", d / n);
         },
         false},
        {"Fifo", "fifo",
         [](const TempDir& d, const std::string& n) {
             ASSERT_EQ(mkfifo((d / n).c_str(), 0644), 0);
         },
         false},
        {"BrokenLink", "broken",
         [](const TempDir& d, const std::string& n) { fs::create_symlink("nowhere", d / n); },
         false},
    };
    return entries;
}

// The entries' names in the order the file system enumerates the directory.
std::vector<std::string> EnumerationOrder(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    // Also returns ".", ".." and the hidden names. They do no harm, since the caller keeps only
    // names the table marks as listed.
    while (const dirent* e = readdir(d))
        names.emplace_back(e->d_name);
    closedir(d);
    return names;
}

std::vector<std::string> Names(const TStrings& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.Strings(i));
    return names;
}

class Listing : public DemoTest {};

TEST_F(Listing, OffersExactlyThePlainAndReadOnlyFilesInEnumerationOrder) {
    TempDir dir;
    for (const EntryCase& e : Entries())
        e.make(dir, e.name);
    // Comes after the loop: an entry made later would be missing from the list.
    TForm1& f = CreateForm(dir.Path());
    const std::vector<std::string> offered = Names(*f.Chooselet2->PickItems());

    for (const EntryCase& e : Entries()) {
        // Checked for each entry in both directions, so a failure says which kind was wrongly left
        // out or let in.
        const bool found = std::find(offered.begin(), offered.end(), e.name) != offered.end();
        EXPECT_EQ(found, e.listed) << e.proves << ": \"" << e.name << "\"";
    }
    // The listed names in the order of a second reading of the unchanged directory. Comparing
    // whole vectors also catches duplicates, a sorted list and names outside the table, such as
    // "..".
    std::vector<std::string> expected;
    for (const std::string& name : EnumerationOrder(dir.Path()))
        for (const EntryCase& e : Entries())
            if (e.listed && e.name == name) expected.push_back(name);
    EXPECT_EQ(offered, expected);
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(Listing, AMissingDirectoryGivesAnEmptyListAndNoMessage) {
    TempDir dir;
    // The path does not exist when the form is built; the form must still come up.
    TForm1& f = CreateForm(dir / "missing");
    EXPECT_EQ(f.Chooselet2->PickItems()->Count(), 0);
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(Listing, ADirectoryWithoutPlainFilesGivesAnEmptyList) {
    TempDir dir;
    // The directory is not empty, but holds only a subdirectory and a hidden file, neither of
    // which may be offered.
    fs::create_directory(dir / "subdir");
    dir.File(".hidden");
    TForm1& f = CreateForm(dir.Path());
    EXPECT_EQ(f.Chooselet2->PickItems()->Count(), 0);
    EXPECT_TRUE(errors.messages.empty());
}

} // namespace
