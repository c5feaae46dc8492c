/*
 * Checks three folder-listing functions against real entries on disk. A test fills its own
 * ScratchTree with folders, links and files, then calls ListPlainFolders, IsPlainFolder or
 * ReadFolderEntries on paths inside it. The order expected of ListPlainFolders is read from the
 * directory itself, since readdir promises none, while the names from ReadFolderEntries are sorted
 * before they are compared. The tree lasts as long as the test body.
 */
#include "main_window/folder_listing.h"

#include <algorithm>

#include "fs_fixture.h"

namespace {

QStringList Names(const std::vector<TFolderEntry>& entries)
{
    QStringList names;
    for (const TFolderEntry& entry : entries)
        names.append(entry.name);
    return names;
}

const TFolderEntry* Find(const std::vector<TFolderEntry>& entries, const QString& name)
{
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const TFolderEntry& e) { return e.name == name; });
    // The pointer leads into the caller's vector, so it holds only while that vector lives
    // unchanged. Null means that no entry has the name.
    return it == entries.end() ? nullptr : &*it;
}

}  // namespace

TEST(ListPlainFolders, KeepsOnlyWritableVisibleRealFoldersInFileSystemOrder)
{
    ScratchTree tree;
    tree.Folder("cats");
    tree.Folder("blue sky");
    tree.Folder(".hidden");
    tree.Folder("elsewhere/target");
    tree.Link(tree.Path("cats"), "link to cats");
    tree.ReadOnlyFolder("read only");
    tree.File("ImageUrl.txt");
    tree.File("mirador.ini");

    // Expected: the two plain folders and "elsewhere", in the order in which
    // the file system lists them.
    const QStringList expected = InDirectoryOrder(tree.Path(), {"cats", "blue sky", "elsewhere"});
    // InDirectoryOrder leaves out names it does not find and gives an empty list for a folder it
    // cannot open, so the count keeps a short list from passing as the expectation.
    ASSERT_EQ(expected.size(), 3);

    EXPECT_EQ(ListPlainFolders(tree.Path()), expected);
    EXPECT_EQ(ListPlainFolders(tree.Path() + "/"), expected);
}

TEST(ListPlainFolders, UnreadableOrMissingBaseGivesNothing)
{
    ScratchTree tree;
    EXPECT_TRUE(ListPlainFolders(tree.Path("missing")).isEmpty());
    tree.File("plain file");
    EXPECT_TRUE(ListPlainFolders(tree.Path("plain file")).isEmpty());
}

TEST(IsPlainFolder, JudgesTheEntryItself)
{
    ScratchTree tree;
    tree.Folder("ok");
    tree.Folder(".dot");
    tree.Link(tree.Path("ok"), "link");
    tree.ReadOnlyFolder("ro");
    tree.File("file");
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {
        {"ok", true}, {".dot", false}, {"link", false}, {"ro", false}, {"file", false}, {"gone", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainFolder(tree.Path(c.name)), c.plain) << c.name;
    EXPECT_TRUE(IsPlainFolder(tree.Path("ok") + "/"));
}

TEST(ReadFolderEntries, ListsEveryEntryWithDirectoriesAtSizeZero)
{
    ScratchTree tree;
    tree.File("a.jpg", "12345");
    tree.File("empty", "");
    tree.File(".hidden.png", "xy");
    tree.Folder("sub/inner");
    tree.File("sub/inner/x", "deep");
    tree.Link(tree.Path("a.jpg"), "to picture");
    // A link's own size is the length of its target path, which varies with the temporary folder,
    // so the table asks for any size above 0. The link to a folder must count as no directory:
    // links are not followed.
    tree.Link(tree.Path("sub"), "to folder");

    const std::vector<TFolderEntry> entries = ReadFolderEntries(tree.Path());
    QStringList names = Names(entries);
    names.sort();
    EXPECT_EQ(names, (QStringList{".", "..", ".hidden.png", "a.jpg", "empty", "sub", "to folder",
                                  "to picture"}));

    struct Case {
        const char* name;
        bool isDirectory;
        std::int64_t size;  // -1: any size above 0
    } cases[] = {
        {".", true, 0},          {"..", true, 0},          {"sub", true, 0},
        {"a.jpg", false, 5},     {"empty", false, 0},      {".hidden.png", false, 2},
        {"to picture", false, -1}, {"to folder", false, -1},
    };
    for (const Case& c : cases) {
        const TFolderEntry* entry = Find(entries, c.name);
        // Ends the test on a missing entry, before the null pointer would be read.
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->isDirectory, c.isDirectory) << c.name;
        if (c.size < 0)
            EXPECT_GT(entry->size, 0) << c.name;
        else
            EXPECT_EQ(entry->size, c.size) << c.name;
    }
    EXPECT_TRUE(ReadFolderEntries(tree.Path("missing")).empty());
}
