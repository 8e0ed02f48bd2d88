#pragma once
// A file system that is full, for tests of writers: a small tmpfs mounted in a
// child process's own mount namespace (a user namespace for a user who is not
// root), so nothing outside the child sees it.
#include <functional>
#include <string>

struct FullDiskRun {
    enum Outcome { Passed, Failed, Unavailable } outcome;
    std::string message;  // what failed, or why no file system could be mounted
};

// Runs body in a child process that sees an empty 64 KiB tmpfs at mountPoint
// (an existing empty folder). body returns an empty text when its checks
// passed, else what failed; an exception escaping it counts as a failure.
FullDiskRun RunOnSmallFileSystem(const std::string& mountPoint, const std::function<std::string()>& body);

// Fills the file system that holds folder until not one more byte fits;
// false when it could not be filled.
bool FillFileSystem(const std::string& folder);

// A writer's run on a full disk, in a child as RunOnSmallFileSystem: the file
// fileName in mountPoint is written with oldBytes, the file system filled,
// and then writes runs (it returns what failed, empty when nothing did). The
// run passes when, besides, the old file still holds oldBytes and the writer
// left no other file beside it.
FullDiskRun RunWritesOnFullDisk(const std::string& mountPoint, const std::string& fileName, const std::string& oldBytes,
                                const std::function<std::string()>& writes);
