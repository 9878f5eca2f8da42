#pragma once
// The calling thread's message queue, made on its first use on any thread, workers included. As
// the thread ends, the senders still waiting for it get 0 and its windows go without messages,
// since no code of the thread can run any more.

#include <memory>

class MessageQueue;

const std::shared_ptr<MessageQueue>& CurrentThreadQueue();
// Null when the calling thread has made none; never makes one.
MessageQueue* ExistingThreadQueue();
