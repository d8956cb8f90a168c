// SPDX-License-Identifier: MIT
// The dictionary's library cuts a search for guesses short after a fraction of a second of
// the processor time clock() gives, which is the whole process's. With other threads busy
// at the same time (the check's other guessers, the window's own thread) that time runs
// faster, and a long word would get fewer guesses than it gets alone. In every program that
// links the spelling, clock() gives the time of the thread that asks, so a word's guesses are
// the same in the window, on the command line and in the tests, however many threads work.

#include <ctime>

extern "C" std::clock_t clock() noexcept
{
    timespec now {};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return static_cast<std::clock_t>(-1);
    return static_cast<std::clock_t>(now.tv_sec) * CLOCKS_PER_SEC
        + static_cast<std::clock_t>(now.tv_nsec / (1'000'000'000 / CLOCKS_PER_SEC));
}
