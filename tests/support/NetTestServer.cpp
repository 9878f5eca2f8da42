#include "tests/support/NetTestServer.h"

#include "tests/support/CommandOutput.h"
#include "tests/support/SystemPython.h"
#include "tests/support/TestData.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

std::filesystem::path Script(const std::string& name)
{
    return TestDataPath("../support/net/" + name);
}

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

std::filesystem::path BinaryFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace

const NetTestCertificates* NetTestCertificates::Get()
{
    static const std::unique_ptr<NetTestCertificates> certificates = []() -> std::unique_ptr<NetTestCertificates> {
        // Beside the binary, made once for every test process of it, under a lock.
        const std::filesystem::path folder = BinaryFolder() / "net-test-certificates";
        const int lock = open((folder.string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
        if (lock < 0 || flock(lock, LOCK_EX) != 0)
            return nullptr;
        // Certificates made for other host names than these are made again.
        std::string hosts;
        for (const char* host : kHosts)
            hosts += std::string(" ") + host;
        std::ostringstream madeFor;
        madeFor << std::ifstream(folder / "hosts.txt").rdbuf();
        bool made = std::filesystem::exists(folder / "other-server-both.pem") && madeFor.str() == hosts;
        if (!made) {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            made = RunShellCommand("sh " + Quoted(Script("make_test_ca.sh").string()) + " " + Quoted(folder.string()) +
                                   hosts + " >/dev/null 2>&1")
                       .exitCode == 0;
            if (made)
                std::ofstream(folder / "hosts.txt") << hosts;
        }
        if (made) {
            const std::filesystem::path settings = BinaryFolder() / "Installation.ini";
            const std::filesystem::path written = BinaryFolder() / "Installation.ini.new";
            std::ofstream(written) << "TrustedCertificatesFile=" << (folder / "authority.pem").string() << "\n";
            std::filesystem::rename(written, settings);
        }
        close(lock);
        if (!made)
            return nullptr;
        return std::make_unique<NetTestCertificates>(NetTestCertificates{folder / "authority.pem", folder / "server.pem",
            folder / "server.key", folder / "server-both.pem", folder / "other-server.pem", folder / "other-server.key",
            folder / "other-server-both.pem"});
    }();
    return certificates.get();
}

std::optional<std::string> NetTestServer::WhyUnavailable(const std::string& module, const std::string& package)
{
    if (!SystemPythonHas(module))
        return "python3's module " + module + " is missing: install " + package + " (tools/apt-packages.txt)";
    if (NetTestCertificates::Get() == nullptr)
        return "openssl could not make the test certificates (tools/apt-packages.txt)";
    return std::nullopt;
}

namespace {

std::vector<std::string> ServerCommand(const std::string& script, const ScratchFolder& folder,
                                       const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {SystemPython(), Script(script).string(), "--folder", folder.Path().string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace

NetTestServer::NetTestServer(const std::string& script, const std::vector<std::string>& arguments)
    : m_process(ServerCommand(script, m_folder, arguments))
{
}

std::string NetTestServer::Read(const std::string& name) const
{
    std::ifstream file(m_folder.Path() / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
