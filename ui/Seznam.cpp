// SPDX-License-Identifier: MIT
#include "Seznam.h"

namespace kvelora {

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent)
    : QWidget(parent)
{
}

} // namespace kvelora
