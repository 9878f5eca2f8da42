#include "publishing/mime/MimeCoders.h"

#include "publishing/mime/UtilMimeCodeBase64.h"
#include "publishing/mime/UtilMimeCodeQP.h"

#include "platform/mfc/values/String.h"

#include <algorithm>
#include <mutex>
#include <span>
#include <vector>

namespace {

template <class Creator>
struct RegistryEntry {
    const char* name;
    Creator creator;
};

// The entries in the order of their registration, the latest first.
template <class Coder>
class CMimeCoderRegistry {
public:
    using Creator = std::unique_ptr<Coder> (*)();

    explicit CMimeCoderRegistry(std::span<const RegistryEntry<Creator>> standard)
    {
        for (const auto& [name, creator] : standard)
            Register(name, creator);
    }

    void Register(const char* name, Creator creator)
    {
        const std::lock_guard lock(m_lock);
        std::erase_if(m_entries, [&](const Entry& entry) { return entry.name.CompareNoCase(name) == 0; });
        if (creator)
            m_entries.insert(m_entries.begin(), Entry{name, creator});
    }

    Creator Find(const char* name) const
    {
        const std::lock_guard lock(m_lock);
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
            [&](const Entry& entry) { return entry.name.CompareNoCase(name) == 0; });
        return found == m_entries.end() ? nullptr : found->creator;
    }

private:
    struct Entry {
        CStringA name;
        Creator creator;
    };

    mutable std::mutex m_lock;  // tests register while senders may read on their threads
    std::vector<Entry> m_entries;
};

template <class Coder, class Made>
std::unique_ptr<Coder> Make()
{
    return std::make_unique<Made>();
}

constexpr RegistryEntry<TransferCoderCreator> kTransferCoders[] = {
    {"quoted-printable", &Make<CUtilMimeCodeBase, CUtilMimeCodeQP>},
    {"base64", &Make<CUtilMimeCodeBase, CUtilMimeCodeBase64>},
};

constexpr RegistryEntry<FieldCoderCreator> kFieldCoders[] = {
    {"Subject", &Make<CFieldCodeBase, CFieldCodeText>},
    {"Comments", &Make<CFieldCodeBase, CFieldCodeText>},
    {"Content-Description", &Make<CFieldCodeBase, CFieldCodeText>},
    {"From", &Make<CFieldCodeBase, CFieldCodeAddress>},
    {"To", &Make<CFieldCodeBase, CFieldCodeAddress>},
    {"Resent-To", &Make<CFieldCodeBase, CFieldCodeAddress>},
    {"Cc", &Make<CFieldCodeBase, CFieldCodeAddress>},
    {"Resent-Cc", &Make<CFieldCodeBase, CFieldCodeAddress>},
    {"Bcc", &Make<CFieldCodeBase, CFieldCodeAddress>},
    {"Resent-Bcc", &Make<CFieldCodeBase, CFieldCodeAddress>},
    {"Reply-To", &Make<CFieldCodeBase, CFieldCodeAddress>},
    {"Resent-Reply-To", &Make<CFieldCodeBase, CFieldCodeAddress>},
    {"Content-Type", &Make<CFieldCodeBase, CFieldCodeParameter>},
    {"Content-Disposition", &Make<CFieldCodeBase, CFieldCodeParameter>},
};

// Filled on first use, so that no caller depends on the order of start-up.
CMimeCoderRegistry<CUtilMimeCodeBase>& TransferCoders()
{
    static CMimeCoderRegistry<CUtilMimeCodeBase> registry(kTransferCoders);
    return registry;
}

CMimeCoderRegistry<CFieldCodeBase>& FieldCoders()
{
    static CMimeCoderRegistry<CFieldCodeBase> registry(kFieldCoders);
    return registry;
}

}  // namespace

std::unique_ptr<CUtilMimeCodeBase> CreateTransferCoder(const char* name)
{
    const TransferCoderCreator creator = TransferCoders().Find(name && *name ? name : "7bit");
    return creator ? creator() : std::make_unique<CUtilMimeCodeBase>();
}

std::unique_ptr<CFieldCodeBase> CreateFieldCoder(const char* fieldName)
{
    const FieldCoderCreator creator = FieldCoders().Find(fieldName ? fieldName : "");
    return creator ? creator() : std::make_unique<CFieldCodeBase>();
}

void RegisterTransferCoder(const char* name, TransferCoderCreator creator)
{
    TransferCoders().Register(name, creator);
}

void RegisterFieldCoder(const char* fieldName, FieldCoderCreator creator)
{
    FieldCoders().Register(fieldName, creator);
}

void RegisterMimeCoders()
{
    for (const auto& [name, creator] : kTransferCoders)
        RegisterTransferCoder(name, creator);
    for (const auto& [name, creator] : kFieldCoders)
        RegisterFieldCoder(name, creator);
}
