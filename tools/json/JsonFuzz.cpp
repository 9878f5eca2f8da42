// libFuzzer target of the Telegram answers' readers (tools/fuzz json): the input is read as a getMe
// answer, as an error answer and as the relay's chat list. No reader may throw, no pair of the list may
// lack both its target and its chat id (a NUL byte cut them), and every chat id goes through its check.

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
