#pragma once
// The calling thread's map from handles to the framework objects that wrap them: objects attached
// to their handle for their life, and temporary ones that FromHandle makes for handles that no
// object wraps. A temporary object never destroys its handle and lives until the thread deletes
// its temporaries or ends; a debug build fills a deleted one's memory, so that a caller who kept
// it fails at once rather than later.

#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <vector>

template <class Handle, class Wrapper, Handle Wrapper::*HandleField>
class HandleMap {
public:
    static void Attach(Handle handle, Wrapper* object) { State().permanent[handle] = object; }
    static void Detach(Handle handle) { State().permanent.erase(handle); }

    // The attached object when it is a Made, else a temporary Made of the handle; null for null.
    template <class Made>
    static Made* FromHandle(Handle handle)
    {
        if (!handle)
            return nullptr;
        ThreadMaps& maps = State();
        if (const auto found = maps.permanent.find(handle); found != maps.permanent.end()) {
            if (auto* const made = dynamic_cast<Made*>(found->second))
                return made;
        }
        std::vector<Temporary>& temporaries = maps.temporary[handle];
        for (const auto& temporary : temporaries) {
            if (auto* const made = dynamic_cast<Made*>(temporary.get()))
                return made;
        }
        Temporary made(new Made, &DeleteTemporary<Made>);
        made.get()->*HandleField = handle;
        return static_cast<Made*>(temporaries.emplace_back(std::move(made)).get());
    }

    static void DeleteTemporaries() { State().temporary.clear(); }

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
        std::map<Handle, Wrapper*> permanent;
        Temporaries temporary;
    };

    static ThreadMaps& State()
    {
        thread_local ThreadMaps maps;
        return maps;
    }
};
