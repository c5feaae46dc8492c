/*
 * Deletes small scratch trees on disk and checks what is left. DeleteFolder takes a callback that
 * it runs once per folder level, after the files of that level are gone and before the folder
 * itself is removed; the tests use it to count levels or to record the tree in between.
 * DeleteFileEntry is tried on single entries, where its result has to agree with what is still
 * there. Each test builds its own ScratchTree, so none depends on another.
 */
#include "main_window/folder_delete.h"

#include <QDir>

#include "fs_fixture.h"

namespace {

// What the tree looked like at each pause.
struct Snapshot {
    // Filled by position in the callback below, so the order here must match the order there.
    bool level2, level2File, level1, level1File, top, topFile;
};

}  // namespace

TEST(DeleteFolder, DepthFirstWithOnePausePerLevelAndLinksRemovedAsLinks)
{
    ScratchTree tree;
    tree.Folder("outside/kept folder");
    tree.File("outside/target.jpg", "target content");
    tree.File("outside/kept folder/inner.jpg");
    tree.Folder("top/level1/level2");
    tree.File("top/a.jpg");
    tree.File("top/.hidden file");
    tree.File("top/level1/b.jpg");
    tree.File("top/level1/level2/c.jpg");
    tree.Link(tree.Path("outside/target.jpg"), "top/link to file");
    // Following this link would empty a folder outside the tree and add a fourth pause.
    tree.Link(tree.Path("outside/kept folder"), "top/level1/link to folder");
    tree.Link(tree.Path("nowhere"), "top/dangling");

    std::vector<Snapshot> pauses;
    DeleteFolder(tree.Path("top"), [&] {
        pauses.push_back({tree.Exists("top/level1/level2"), tree.Exists("top/level1/level2/c.jpg"),
                          tree.Exists("top/level1"), tree.Exists("top/level1/b.jpg"), tree.Exists("top"),
                          tree.Exists("top/a.jpg")});
    });

    // One pause for each of level2, level1 and top, in that order.
    ASSERT_EQ(pauses.size(), 3u);
    // Innermost level first: emptied, paused for, then removed before its
    // parent goes on.
    EXPECT_TRUE(pauses[0].level2);
    EXPECT_FALSE(pauses[0].level2File);
    EXPECT_FALSE(pauses[1].level2);
    EXPECT_TRUE(pauses[1].level1);
    EXPECT_FALSE(pauses[1].level1File);
    EXPECT_FALSE(pauses[2].level1);
    EXPECT_TRUE(pauses[2].top);
    EXPECT_FALSE(pauses[2].topFile);

    EXPECT_FALSE(tree.Exists("top"));
    QFile target(tree.Path("outside/target.jpg"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "target content");
    EXPECT_TRUE(tree.Exists("outside/kept folder/inner.jpg"));
}

TEST(DeleteFolder, WhatCannotGoStaysWithEveryFolderAbove)
{
    // make builds top/sub with one entry that has to survive. The lambdas capture nothing, as they
    // must convert to plain function pointers. The read-only folder is locked last, after its file
    // is in place.
    struct Case {
        const char* what;
        void (*make)(ScratchTree&);
        const char* staying;  // the entry that must survive
    } cases[] = {
        {"hidden subfolder", [](ScratchTree& t) { t.Folder("top/sub/.keep"); t.File("top/sub/.keep/x"); },
         "top/sub/.keep/x"},
        {"read-only subfolder",
         [](ScratchTree& t) { t.Folder("top/sub/ro"); t.File("top/sub/ro/x"); t.ReadOnlyFolder("top/sub/ro"); },
         "top/sub/ro/x"},
        {"name that trims to a dot entry", [](ScratchTree& t) { t.Folder("top/sub"); t.File("top/sub/.. "); },
         "top/sub/.. "},
        {"read-only picture", [](ScratchTree& t) { t.Folder("top/sub"); t.ReadOnlyFile("top/sub/kept.jpg"); },
         "top/sub/kept.jpg"},
    };
    for (const Case& c : cases) {
        ScratchTree tree;
        c.make(tree);
        tree.File("top/sub/gone.jpg");
        tree.File("top/gone too.jpg");
        int pauses = 0;
        DeleteFolder(tree.Path("top"), [&] { ++pauses; });
        EXPECT_EQ(pauses, 2) << c.what;  // "top" and "sub"; the kept entry is never entered
        EXPECT_TRUE(tree.Exists(c.staying)) << c.what;
        EXPECT_TRUE(tree.Exists("top/sub")) << c.what;
        // One entry that stays does not spare its siblings.
        EXPECT_FALSE(tree.Exists("top/sub/gone.jpg")) << c.what;
        EXPECT_FALSE(tree.Exists("top/gone too.jpg")) << c.what;
    }
}

TEST(DeleteFolder, MissingFolderCostsItsPauseAndTouchesNothing)
{
    ScratchTree tree;
    tree.File("neighbour.jpg");
    int pauses = 0;
    DeleteFolder(tree.Path("missing"), [&] { ++pauses; });
    // The pause comes even though there is nothing to empty.
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(tree.Exists("neighbour.jpg"));
}

TEST(DeleteFileEntry, RemovesFilesAndLinksButNoFolderNorReadOnlyFile)
{
    ScratchTree tree;
    tree.File("empty", "");
    tree.Folder("folder");
    tree.Link(tree.Path("folder"), "link");
    EXPECT_TRUE(DeleteFileEntry(tree.Path("empty")));
    EXPECT_FALSE(tree.Exists("empty"));
    EXPECT_FALSE(DeleteFileEntry(tree.Path("folder")));
    EXPECT_TRUE(tree.Exists("folder"));
    EXPECT_TRUE(DeleteFileEntry(tree.Path("link")));
    // Removing the link must leave the folder it points to.
    EXPECT_TRUE(tree.Exists("folder"));
    EXPECT_FALSE(DeleteFileEntry(tree.Path("missing")));
    // The slide show's delete of an empty file keeps one marked read-only.
    tree.ReadOnlyFile("empty read-only", "");
    // On POSIX, unlink asks for a writable folder, not a writable file, so DeleteFileEntry has to
    // refuse by a check of its own.
    EXPECT_FALSE(DeleteFileEntry(tree.Path("empty read-only")));
    EXPECT_TRUE(tree.Exists("empty read-only"));
}
