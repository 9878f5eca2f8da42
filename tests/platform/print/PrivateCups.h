#pragma once
// A CUPS server of the test's own: cupsd in the foreground on a free loopback port, as the test's
// user, with its configuration, spool, state and logs in a scratch folder, and libcups pointed at it
// through CUPS_SERVER while the object lives. The spool keeps each accepted job's document.

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class PrivateCups {
public:
    // Started and answering, or Running() false with the reason in Failure().
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool Running() const { return m_child > 0; }
    const std::string& Failure() const { return m_failure; }
    // A raw queue to a device that swallows what it is sent; false when lpadmin failed.
    bool AddQueue(const std::string& name) const;
    // The documents of the jobs accepted so far.
    std::vector<std::filesystem::path> SpooledDocuments() const;

private:
    ScratchFolder m_folder;
    std::string m_server;
    std::unique_ptr<ScopedEnvironment> m_environment;
    pid_t m_child = -1;
    std::string m_failure;
};
