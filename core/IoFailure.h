// SPDX-License-Identifier: MIT
#pragma once

namespace kvelora {

/// Why reading or writing a file failed, as the system said it: the step that failed and its
/// error number. The window and the converter for scripts each turn it into their own words.
struct IoFailure {
    enum class Step {
        Open, ///< the file could not be opened or created
        Read, ///< reading failed after the file was opened
        Write, ///< writing failed after the file was created
        Commit, ///< the written file could not take the place of the old one
    };
    Step step = Step::Open;
    int error = 0; ///< the errno value
};

} // namespace kvelora
