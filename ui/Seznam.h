// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace kvelora {

/// The character picker.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};

extern TForm3* Form3;

} // namespace kvelora
