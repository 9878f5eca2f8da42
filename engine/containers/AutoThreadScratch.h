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
            Spares& spares = TheSpares();
            const std::lock_guard<std::mutex> guard(spares.mutex);
            if (!spares.items.empty()) {
                std::unique_ptr<T> item = std::move(spares.items.back());
                spares.items.pop_back();
                return item;
            }
        }
        return std::make_unique<T>();
    }

    static void GiveBack(std::unique_ptr<T> item)
    {
        Spares& spares = TheSpares();
        const std::lock_guard<std::mutex> guard(spares.mutex);
        spares.items.push_back(std::move(item));
    }

    // At most as many as threads ever held one at once.
    struct Spares {
        std::mutex mutex;
        std::vector<std::unique_ptr<T>> items;
    };
    // Never destroyed: a worker that its run no longer waits for may still be giving its loan back
    // while the process exits.
    static Spares& TheSpares()
    {
        static Spares* const spares = new Spares;
        return *spares;
    }
};
