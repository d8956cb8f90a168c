// SPDX-License-Identifier: MIT
// kvelora-prevod: the converter for scripts. Reads Latin text from files or standard input
// and writes the Cyrillic (or its HTML document) to standard output, or the other way round,
// in fixed-size pieces, so that a text of any length runs in the same small amount of memory.
//
// The rooms: Arguments (the options and the help), Messages (what is told and how the
// output is written), Input (the files as one stream), Converter, Checker (--kontrola) with
// its Guessers, Dictionary (the program's dictionary, for --kontrola and --opravit). The
// streams of text they share, pure and tested on their own, are the core's TextStreams.

#include "Arguments.h"
#include "Checker.h"
#include "Converter.h"
#include "Dictionary.h"
#include "Input.h"
#include "Messages.h"

#include <optional>
#include <string_view>

using namespace kvelora;
using namespace kvelora::prevod;

int main(int argc, char** argv)
{
    Options options;
    std::optional<Failure> failure;
    switch (ParseArguments(argc, argv, options)) {
    case Parsed::Help: failure = WriteAll(kUsage); break;
    case Parsed::Usage: return 2;
    case Parsed::Run: {
        if (options.check)
            return RunCheck(options);
        std::optional<Spelling> spelling;
        if (options.correct) {
            spelling.emplace();
            if (!spelling->Loaded())
                Complain("nic se neopravuje: ruský slovník nenalezen (balík hunspell-ru)");
        }
        // What a NUL byte becomes: it has no Latin letter either, so backwards it is a "?".
        // Latin comes as the window opens it; --utf8, --cp1250 and Cyrillic are read as they
        // are named.
        Input input(
            options.reverse ? std::string_view("?") : std::string_view(&kUnconvertibleMark, 1),
            options.DecidesKind());
        failure = input.Open(options.files);
        if (!failure)
            failure = Converter(options, spelling ? &*spelling : nullptr).Run(input);
        if (!failure && input.Skipped())
            return 1;
        break;
    }
    }
    if (failure)
        Complain(Describe(*failure));
    return failure ? 1 : 0;
}
