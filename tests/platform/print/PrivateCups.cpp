/*
 * Starts a cupsd of its own on a loopback port and stops it again in the destructor. The
 * constructor writes two configuration files into the scratch folder, spawns the daemon, waits
 * until the port takes connections and only then points CUPS_SERVER at it, so a failed start
 * leaves the process's CUPS settings as they were. m_child carries the state: above zero while the
 * daemon runs, -1 otherwise. AddQueue and SpooledDocuments are of use only while it runs.
 */
#include "tests/platform/print/PrivateCups.h"

#include "tests/support/CommandOutput.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

// POSIX leaves it to the program to declare environ; the daemon inherits this environment.
extern char** environ;

namespace {

// Port 0 asks the system to choose one when the address is bound.
sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port that nothing listens on now, as the system hands one out.
int FreePort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    // The chosen port can be read back only after the bind, and getsockname writes it over the 0
    // in address.
    const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                       && getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(probe);
    return bound ? ntohs(address.sin_port) : -1;
}

// Only a connection is made and closed again, with no request sent: it succeeds as soon as
// something listens on the port.
bool Answers(int port)
{
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool connected = connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(connection);
    return connected;
}

}  // namespace

PrivateCups::PrivateCups()
{
    const std::filesystem::path& root = m_folder.Path();
    for (const char* folder : {"spool", "cache", "state", "tmp", "log"})
        std::filesystem::create_directory(root / folder);
    // The scheduler's helpers run as its unprivileged user, which writes its temporary files here.
    std::filesystem::permissions(root / "tmp", std::filesystem::perms::all);
    const int port = FreePort();
    m_server = "127.0.0.1:" + std::to_string(port);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before cupsd reads it. PreserveJobFiles keeps documents in the spool after printing, where
    // SpooledDocuments finds them.
    std::ofstream(root / "cupsd.conf") << "Listen " << m_server << "\n"
                                       << "DefaultAuthType None\nBrowsing No\nWebInterface No\nLogLevel info\n"
                                          "PreserveJobFiles Yes\n"
                                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                          "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                          "  </Limit>\n</Policy>\n";
    std::ofstream files(root / "cups-files.conf");
    // FileDevice allows queues on file: devices, which AddQueue needs for /dev/null.
    files << "ServerRoot " << root.string() << "\nRequestRoot " << (root / "spool").string() << "\nCacheDir "
          << (root / "cache").string() << "\nStateDir " << (root / "state").string() << "\nTempDir "
          << (root / "tmp").string() << "\nAccessLog " << (root / "log/access_log").string() << "\nErrorLog "
          << (root / "log/error_log").string() << "\nPageLog " << (root / "log/page_log").string()
          << "\nFileDevice Yes\n";
    // Closed by hand because the stream lives until the constructor returns, and unwritten text
    // would be absent when cupsd starts.
    files.close();

    // With -f cupsd stays in the foreground, so the spawned process is the daemon itself and
    // m_child is the right one to signal.
    const std::vector<std::string> arguments{"cupsd", "-f", "-c", (root / "cupsd.conf").string(), "-s",
        (root / "cups-files.conf").string()};
    std::vector<char*> argv = ArgumentVector(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = (root / "log/cupsd_output").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open, so that errors go to the same file as standard output.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawnp(&m_child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (port < 0 || spawned != 0) {
        m_child = -1;
        m_failure = "cupsd cannot be started";
        return;
    }
    // Waits at most 100 * 50 ms, about five seconds, and stops at the first connection.
    for (int tries = 0; tries < 100 && !Answers(port); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!Answers(port)) {
        kill(m_child, SIGTERM);
        waitpid(m_child, nullptr, 0);
        // The process has been reaped and its number may be given out again, so the destructor
        // must not signal it.
        m_child = -1;
        m_failure = "cupsd does not answer on " + m_server;
        return;
    }
    m_environment = std::make_unique<ScopedEnvironment>(
        std::initializer_list<std::pair<const char*, const char*>>{{"CUPS_SERVER", m_server.c_str()}});
    // libcups keeps the server it first read; it reads the environment again.
    cupsSetServer(nullptr);
}

PrivateCups::~PrivateCups()
{
    // The guard matters: kill with -1 would signal every process the user may signal. The wait
    // lets the daemon finish before m_folder is destroyed.
    if (m_child > 0) {
        kill(m_child, SIGTERM);
        waitpid(m_child, nullptr, 0);
    }
    // The variable goes first, so that libcups does not read this server's address again.
    m_environment.reset();
    cupsSetServer(nullptr);
}

bool PrivateCups::AddQueue(const std::string& name) const
{
    // After -p, -E enables the queue and makes it accept jobs; ahead of it, it would ask for
    // encryption.
    return RunCommand({"lpadmin", "-p", name, "-E", "-v", "file:///dev/null"}).exitCode == 0;
}

std::vector<std::filesystem::path> PrivateCups::SpooledDocuments() const
{
    std::vector<std::filesystem::path> documents;
    // The spool also holds control files, whose names begin with c. The order of the result is
    // unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path() / "spool")) {
        if (entry.path().filename().string().starts_with("d"))
            documents.push_back(entry.path());
    }
    return documents;
}
