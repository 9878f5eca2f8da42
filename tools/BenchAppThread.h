#pragma once
// For the benchmarks of the shell: the application with its services, headless, its profile in a
// temporary folder of the benchmark's own, and the calling thread registered as an application thread,
// for as long as the object lives.

#include "app/VantorApp.h"
#include "app/VantorProgramServices.h"
#include "app/VantorUIThread.h"
#include "controls/drop/CtrlDropDown.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class BenchAppThread {
public:
    explicit BenchAppThread(const std::string& name) : m_home(name)
    {
        SetAppThreadMap(&GetUIThreadMap());
        RegisterDropDownClass();
        m_thread.m_nThreadID = GetCurrentThreadId();
        m_thread.m_bAutoDelete = FALSE;
        m_thread.RegisterThread();
    }
    ~BenchAppThread()
    {
        m_thread.UnregisterThread();
        SetAppThreadMap(nullptr);
    }
    BenchAppThread(const BenchAppThread&) = delete;
    BenchAppThread& operator=(const BenchAppThread&) = delete;

    CVantorApp& App() { return m_app; }
    CVantorUIThread& Thread() { return m_thread; }

private:
    // Set before the application reads its settings, and gone after it.
    class Home {
    public:
        explicit Home(const std::string& name) : m_path(std::filesystem::temp_directory_path() / name)
        {
            setenv("VANTOR_UI", "headless", 1);
            std::filesystem::create_directories(m_path);
            setenv("VANTOR_HOME", m_path.c_str(), 1);
        }
        ~Home() { std::filesystem::remove_all(m_path); }
        Home(const Home&) = delete;
        Home& operator=(const Home&) = delete;

    private:
        std::filesystem::path m_path;
    };

    Home m_home;
    CVantorApp m_app;
    CVantorProgramServices m_services;
    CVantorUIThread m_thread;
};
