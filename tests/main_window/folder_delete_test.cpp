/*
 * Runs DeleteFolder and DeleteEmptyFile on real scratch trees and judges them by what is left on
 * disk. The callback given to DeleteFolder runs once per folder level, after the level is emptied
 * and before it is removed, so the tests use it as a probe: to record the tree, to count levels,
 * or to change the tree in the middle of the walk. Each case builds its own ScratchTree, except
 * the DeleteEmptyFile cases, which share one and depend on their order.
 */
#include "main_window/folder_delete.h"

#include <QDir>

#include "fs_fixture.h"

namespace {

// What the tree looked like at each pause.
struct Snapshot {
    // Filled by position in the pause callback, so the order here must match the order of the
    // Exists calls there.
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
    // A hidden file goes with the rest; a hidden subfolder, in the next test, stays.
    tree.File("top/.hidden file");
    tree.File("top/level1/b.jpg");
    tree.File("top/level1/level2/c.jpg");
    tree.Link(tree.Path("outside/target.jpg"), "top/link to file");
    tree.Link(tree.Path("outside/kept folder"), "top/level1/link to folder");
    tree.Link(tree.Path("nowhere"), "top/dangling");

    std::vector<Snapshot> pauses;
    DeleteFolder(tree.Path("top"), [&] {
        pauses.push_back({tree.Exists("top/level1/level2"), tree.Exists("top/level1/level2/c.jpg"),
                          tree.Exists("top/level1"), tree.Exists("top/level1/b.jpg"), tree.Exists("top"),
                          tree.Exists("top/a.jpg")});
    });

    // Stops here on a wrong count, as the indexes below would read past the end. Three pauses for
    // level2, level1 and top also show that the link to a folder was not walked as a level.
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
    // Reading the content back shows that the linked file was neither removed nor emptied through
    // its link.
    QFile target(tree.Path("outside/target.jpg"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "target content");
    EXPECT_TRUE(tree.Exists("outside/kept folder/inner.jpg"));
}

TEST(DeleteFolder, WhatCannotGoStaysWithEveryFolderAbove)
{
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
        // Ordinary files beside and above the entry that stays: they must still go, so one refusal
        // does not end the walk.
        tree.File("top/sub/gone.jpg");
        tree.File("top/gone too.jpg");
        int pauses = 0;
        DeleteFolder(tree.Path("top"), [&] { ++pauses; });
        EXPECT_EQ(pauses, 2) << c.what;  // "top" and "sub"; the kept entry is never entered
        EXPECT_TRUE(tree.Exists(c.staying)) << c.what;
        // This also proves that "top" is still there, since "top/sub" lies in it.
        EXPECT_TRUE(tree.Exists("top/sub")) << c.what;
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
    // The pause comes even though there was no folder to list, so a caller cannot take a pause as
    // a sign that something was deleted.
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(tree.Exists("neighbour.jpg"));
}

TEST(DeleteFolder, ALinkPutInAFolderPlaceDuringAPauseIsRemovedAsALink)
{
    // "outside" holds the same names as "top/sub", so that any delete by a
    // path resolved again through the link would hit them.
    struct Case {
        const char* what;
        const char* swapped;  // replaced by a link to "outside" at the first pause
    } cases[] = {
        {"the folder whose walk is under way", "top/sub"},
        {"a folder not reached yet", "top/later"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchTree tree;
        for (const char* folder : {"top/sub", "top/later", "outside"}) {
            tree.Folder(QString(folder) + "/deeper1");
            tree.Folder(QString(folder) + "/deeper2");
            tree.File(QString(folder) + "/deeper1/f.jpg");
            tree.File(QString(folder) + "/deeper2/f.jpg");
            tree.File(QString(folder) + "/x.jpg");
        }
        // Only the first pause swaps; at later ones the path may already be the link or be gone,
        // and a second rename would fail the test.
        bool swapped = false;
        DeleteFolder(tree.Path("top"), [&] {
            if (swapped)
                return;
            swapped = true;
            // Renaming keeps the real folder and its content alive under "moved", outside "top",
            // while its old path now leads to "outside". A failed ASSERT in here leaves only the
            // callback, not the test.
            ASSERT_EQ(rename(QFile::encodeName(tree.Path(c.swapped)).constData(),
                             QFile::encodeName(tree.Path("moved")).constData()),
                      0);
            tree.Link(tree.Path("outside"), c.swapped);
        });
        ASSERT_TRUE(swapped);
        for (const char* kept : {"outside/deeper1/f.jpg", "outside/deeper2/f.jpg", "outside/x.jpg"})
            EXPECT_TRUE(tree.Exists(kept)) << kept;
        EXPECT_FALSE(tree.Exists(c.swapped)) << "the link stays";
        // A folder can be removed only when empty, so this holds only if the link went too.
        EXPECT_FALSE(tree.Exists("top"));
    }
}

TEST(DeleteEmptyFile, RemovesOnlyAnEmptyRegularFileNotMarkedReadOnly)
{
    ScratchTree tree;
    tree.File("empty", "");
    tree.File("full", "data");
    tree.ReadOnlyFile("empty read-only", "");
    tree.Folder("folder");
    tree.Link(tree.Path("empty"), "link to empty");
    ASSERT_TRUE(MakeFifo(tree.Path("fifo")));
    ASSERT_TRUE(MakeSocket(tree.Path("socket")));
    // Making a device node usually needs privileges, so a failure here merely skips that case,
    // while the fifo and the socket are required.
    const bool device = MakeDeviceNode(tree.Path("device"));
    // "link to empty" comes before "empty", so the link is refused while its target still exists
    // and is empty, not because it dangles.
    struct Case {
        const char* name;
        bool deleted;
    } cases[] = {
        {"link to empty", false}, {"empty", true},  {"full", false},   {"empty read-only", false},
        {"folder", false},        {"fifo", false},  {"socket", false}, {"device", false},
        {"missing", false},
    };
    for (const Case& c : cases) {
        if (QString(c.name) == "device" && !device)
            continue;
        EXPECT_EQ(DeleteEmptyFile(tree.Path(c.name)), c.deleted) << c.name;
        // What was not deleted must still exist: "full" gives true, "empty" gives false. "missing"
        // is not deleted either but never existed, hence the extra condition.
        EXPECT_EQ(tree.Exists(c.name), !c.deleted && QString(c.name) != "missing") << c.name;
    }
}
