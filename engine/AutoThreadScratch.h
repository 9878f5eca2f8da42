#pragma once
// A thread's own T, lent from a process-wide list of spares on the thread's first call and given back
// when the thread ends. The search starts new workers for every problem: each begins with the storage
// that the workers before it grew, instead of allocating it and faulting its pages in again. T keeps
// nothing that a later thread may not read.

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

template <class T>
class CAutoThreadScratch {
public:
    static T& Get()
    {
        thread_local Loan loan;
        return *loan.m_item;
    }

private:
    struct Loan {
        Loan() : m_item(Take()) {}
        ~Loan() { GiveBack(std::move(m_item)); }
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;

        std::unique_ptr<T> m_item;
    };

    static std::unique_ptr<T> Take()
    {
        {
            const std::lock_guard<std::mutex> guard(s_mutex);
            if (!s_spares.empty()) {
                std::unique_ptr<T> item = std::move(s_spares.back());
                s_spares.pop_back();
                return item;
            }
        }
        return std::make_unique<T>();
    }

    static void GiveBack(std::unique_ptr<T> item)
    {
        const std::lock_guard<std::mutex> guard(s_mutex);
        s_spares.push_back(std::move(item));
    }

    // At most as many as threads ever held one at once; the main thread's loans end before these.
    static inline std::mutex s_mutex;
    static inline std::vector<std::unique_ptr<T>> s_spares;
};
