// SPDX-License-Identifier: MIT
#include "Guesser.h"

#include "Speller.h"

#include <algorithm>
#include <utility>

namespace kvelora {

Guesser::Guesser(Load load)
    : load_(std::move(load))
{
}

Guesser::~Guesser()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        questions_.clear();
    }
    asked_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool Guesser::Stop(std::chrono::milliseconds patience)
{
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        questions_.clear();
        working_ = nullptr;
        asked_.notify_all();
        if (!idle_.wait_for(lock, patience, [this] { return !busy_; }))
            return false;
    }
    // Idle and told to stop: the thread is on its way out.
    if (thread_.joinable())
        thread_.join();
    return true;
}

void Guesser::Ask(const void* asker, std::string word, Done done)
{
    {
        const std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        std::erase_if(questions_, [asker](const Question& q) { return q.asker == asker; });
        questions_.push_back({ asker, std::move(word), std::move(done) });
        // The thread, and the dictionary it reads, cost nothing until a word needs guesses.
        if (!thread_.joinable())
            thread_ = std::thread([this] { Work(); });
    }
    asked_.notify_all();
}

void Guesser::Forget(const void* asker)
{
    const std::lock_guard lock(mutex_);
    std::erase_if(questions_, [asker](const Question& q) { return q.asker == asker; });
    if (working_ == asker)
        working_ = nullptr;
}

void Guesser::Work()
{
    std::unique_ptr<Speller> speller;
    bool loaded = false;
    for (;;) {
        Question question;
        {
            std::unique_lock lock(mutex_);
            asked_.wait(lock, [this] { return stopping_ || !questions_.empty(); });
            if (stopping_)
                return;
            question = std::move(questions_.front());
            questions_.pop_front();
            working_ = question.asker;
            busy_ = true;
        }
        if (!loaded) {
            speller = load_ ? load_() : nullptr;
            loaded = true;
        }
        std::vector<std::string> guesses;
        if (speller)
            guesses = speller->Suggest(question.word);
        // Under the lock, so that Forget can promise nothing comes after it.
        const std::lock_guard lock(mutex_);
        if (!stopping_ && working_ == question.asker)
            question.done(std::move(guesses));
        working_ = nullptr;
        busy_ = false;
        idle_.notify_all();
    }
}

} // namespace kvelora
