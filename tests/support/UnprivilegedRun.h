#pragma once
// Runs a piece of a test as a user without privileges: permission checks of
// the file system (a read-only or unreadable folder) mean nothing to root,
// and CI runs the tests as root.

#include <functional>

namespace testing_support {

/**
 * Runs `body` in a child process. When this process is root, the child first
 * becomes the user and group "nobody" (65534) and takes /tmp as TMPDIR, so
 * that its TempDir is its own. True when `body` answered true; the child's
 * failures go to stderr.
 */
bool runUnprivileged(const std::function<bool()>& body);

}  // namespace testing_support
