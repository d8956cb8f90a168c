// SPDX-License-Identifier: MIT
// The converter for scripts turning 1 GB into an HTML document: its peak memory when the
// text is one line without a break, against the same text in short lines. A streaming tool
// holds the same few pieces either way.
//
//   kvelora-bench-prevod [MB]
//   rss_mb_long_line=9 rss_mb_short_lines=9

#include "FedChild.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kBlock = 64 * 1024;

std::string Block(bool shortLines)
{
    constexpr std::string_view kLine = "chorosho & <ja> \x9a\xe8 no\xe8* ab\xa7 ~ ";
    std::string block;
    while (block.size() < kBlock) {
        block += kLine;
        if (shortLines)
            block.replace(block.size() - 2, 2, "\r\n");
    }
    block.resize(kBlock);
    return block;
}

double PeakMb(const std::string& block, std::size_t megabytes)
{
    const auto run = kvelora::test::RunFedChild(KVELORA_PREVOD, { "--html" },
        megabytes * 1024 * 1024 / kBlock, [&](std::size_t) { return std::string_view(block); });
    if (!run.started || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0
        || run.peakRssKb < 0) {
        std::fprintf(stderr, "kvelora-prevod failed\n");
        std::exit(1);
    }
    return static_cast<double>(run.peakRssKb) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
    const double longLine = PeakMb(Block(false), megabytes);
    const double shortLines = PeakMb(Block(true), megabytes);
    std::printf("input_mb=%zu\n", megabytes);
    std::printf("rss_mb_long_line=%.1f rss_mb_short_lines=%.1f\n", longLine, shortLines);
    return 0;
}
