// SPDX-License-Identifier: MIT
#include "Napoveda.h"

namespace kvelora {

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent)
    : QWidget(parent)
{
}

} // namespace kvelora
