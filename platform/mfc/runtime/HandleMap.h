#pragma once
// The calling thread's map from handles to the framework objects that wrap them: objects attached
// to their handle for their life, and temporary ones that FromHandle makes for handles that no
// object wraps. A temporary object never destroys its handle and lives until the thread deletes
// its temporaries or ends; a debug build fills a deleted one's memory, so that a caller who kept
// it fails at once rather than later. Objects that outlive their thread's map (a thread-local made
// before it, or a static of the main thread, whose thread-locals go first) find no map: their
// handles are still theirs to destroy, and nothing wraps any other handle any more.

#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <vector>

template <class Handle, class Wrapper, Handle Wrapper::*HandleField>
class HandleMap {
public:
    static void Attach(Handle handle, Wrapper* object)
    {
        if (ThreadMaps* const maps = State())
            maps->permanent[handle] = object;
    }
    static void Detach(Handle handle)
    {
        if (ThreadMaps* const maps = State())
            maps->permanent.erase(handle);
    }

    // The attached object when it is a Made, else a temporary Made of the handle; null for null and
    // once the thread's map has gone.
    template <class Made>
    static Made* FromHandle(Handle handle)
    {
        ThreadMaps* const maps = handle ? State() : nullptr;
        if (!maps)
            return nullptr;
        if (const auto found = maps->permanent.find(handle); found != maps->permanent.end()) {
            if (auto* const made = dynamic_cast<Made*>(found->second))
                return made;
        }
        std::vector<Temporary>& temporaries = maps->temporary[handle];
        for (const auto& temporary : temporaries) {
            if (auto* const made = dynamic_cast<Made*>(temporary.get()))
                return made;
        }
        Temporary made(new Made, &DeleteTemporary<Made>);
        made.get()->*HandleField = handle;
        return static_cast<Made*>(temporaries.emplace_back(std::move(made)).get());
    }

    static void DeleteTemporaries()
    {
        if (ThreadMaps* const maps = State())
            maps->temporary.clear();
    }

private:
    using Temporary = std::unique_ptr<Wrapper, void (*)(Wrapper*)>;

    template <class Made>
    static void DeleteTemporary(Wrapper* temporary)
    {
#ifdef NDEBUG
        delete static_cast<Made*>(temporary);
#else
        Made* const made = static_cast<Made*>(temporary);
        made->~Made();
        std::memset(static_cast<void*>(made), 0xDD, sizeof(Made));
        ::operator delete(static_cast<void*>(made));
#endif
    }

    // Hands the handles back before the objects go, so that no temporary destroys one.
    struct Temporaries : std::map<Handle, std::vector<Temporary>> {
        Temporaries() = default;
        Temporaries(const Temporaries&) = delete;
        Temporaries& operator=(const Temporaries&) = delete;
        ~Temporaries() { Release(); }
        void clear()
        {
            Release();
            std::map<Handle, std::vector<Temporary>>::clear();
        }
        void Release()
        {
            for (auto& entry : *this) {
                for (const auto& temporary : entry.second)
                    temporary.get()->*HandleField = Handle();
            }
        }
    };
    struct ThreadMaps {
        ThreadMaps() = default;
        ThreadMaps(const ThreadMaps&) = delete;
        ThreadMaps& operator=(const ThreadMaps&) = delete;
        ~ThreadMaps() { t_ended = true; }
        std::map<Handle, Wrapper*> permanent;
        Temporaries temporary;
    };

    // Plain, so that it can still be read once the maps are destroyed.
    static inline thread_local bool t_ended = false;

    static ThreadMaps* State()
    {
        thread_local ThreadMaps maps;
        return t_ended ? nullptr : &maps;
    }
};
