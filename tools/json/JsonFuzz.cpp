// libFuzzer target of the Telegram answers' readers (tools/fuzz json): the input is read as a getMe
// answer, as an error answer and as the relay's chat list. No reader may throw, and every chat id the
// list gives must be one that its own check takes or refuses without harm.

#include "publishing/TelegramBotApi.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CStringA answer(reinterpret_cast<const char*>(data), static_cast<int>(size));
    try {
        for (const char* path : {"result.username", "result.first_name", "ok", "description", "result", ""})
            JsonGetField(answer, path);
        for (const auto& [target, id] : ReadTelegramChatList(answer)) {
            if (target.IsEmpty() && id.IsEmpty())
                std::abort();
            IsTelegramChatId(id);
        }
    } catch (...) {
        std::abort();
    }
    return 0;
}
