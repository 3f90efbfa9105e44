#pragma once

#include <QDialog>

namespace Ui {
class CLineInputDlg;
}

// Asks for the preview card's IPv4 address. Only digits and dots can be typed; an address whose
// last octet is 255 (or that is no address) is refused, an empty text clears the preview.
class CLineInputDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CLineInputDlg(QWidget* parent = nullptr);
    ~CLineInputDlg() override;

    void setText(QString text);

    // The preview card's address rule: four dotted octets, the last one at most 254.
    static bool isPreviewAddress(const QString& text);

Q_SIGNALS:
    void sig_getText(QString ipStr);

private:
    void confirm();

    Ui::CLineInputDlg* ui;
};
