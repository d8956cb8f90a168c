// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace kvelora {

/// The help window.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
};

extern TForm4* Form4;

} // namespace kvelora
