/*
 * Builds the about dialog and runs its version check. The constructor lays out a title, a version
 * line, a read-only help memo, a contact link and an OK button, all parented to the dialog. Each
 * opening goes About1Click, then FormShow, then ShowModal. FormShow rereads the web settings and
 * resets the version line. It then either shows the box at once, or starts a request on http_
 * under a busy cursor and shows the box from the request's callback, after VersionCheckDone has
 * read the answer. downloadOffered_ is reset on each opening, while clickRemoved_ lasts as long as
 * the dialog.
 */
#include "app/about_form.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/clickable_label.h"
#include "app/http_get.h"
#include "app/latin1.h"
#include "app/web_address.h"
#include "platform/notices.h"
#include "trainer/web_settings.h"

namespace kestrix {

namespace {

// Fixed client size for setFixedSize and the memo's fixed height, in pixels; the stretch above OK
// takes whatever height the memo and labels leave.
constexpr int kClientWidth = 443;
constexpr int kClientHeight = 637;
constexpr int kMemoHeight = 444;

// One memo line per entry, joined with newlines by HelpText; an empty entry gives a blank line,
// and each tab follows a key name and meets the tab stop set on the memo.
const char* const kHelpText[] = {
    "Kestrix trains you to run a CW contest: you call CQ and work the stations that answer.",
    "",
    "The following keys are Active:",
    "",
    "F1\t- Send CQ",
    "F2\t- Resend Report",
    "F3\t- Confirm",
    "F4\t- MyCall",
    "F5\t- Send other staton's Callsign",
    "F6\t- Request repear of Callsign",
    "F7\t- Request repeat of Report",
    "F8\t- QSOB4",
    "Insert\t- Send Received callsign and Report",
    "+\t- Log QSO",
    "Space\t- Move between Fields",
    "ALT + W\t- erase all fields.",
    "",
    "Or you can enable ESM in which case just the Enter key is required to operate the contest.",
    "",
    "If the callsign field is empty the CQ is sent, if any of the report fields are empty then "
    "a repeat is requested (NR?). If all fields are populated then the QSO is logged.",
    "",
    "On the main 'Setup' tab, enter the callsign you wish to use for the contest in the Callsign "
    "box and select the speed you wish send at.",
    "",
    "Next select the 'Morse' tab and select the Pitch you want to send your Morse at and the "
    "Bandwidth of the filter you have in your rig.",
    "",
    "You can choose the Initial speed that stations will send to you at and the Maximum speed "
    "using the drop down boxes.",
    "",
    "Finally, choose the contest style, the maximum number of stations you want to reply to your "
    "CQ calls and the choose the distortion effects.",
    "",
    "Once you are satisfied that the settings are correct, click on the 'Run' tab and you should "
    "hear the receiver burst into life. Press the F1 key to send an initial CQ and wait for "
    "stations to call you.",
    "",
    "Log the callsign in the Callsign box, then hit the Insert key to send the callsign and "
    "report. At this point, press the Space bar to move to the Report field and enter the report "
    "as it is received.",
    "",
    "Once you have the callsign and report correct, press the + key to log the QSO.",
    "",
    "Should you need a retransmission of the callsign, press the F6 button, and for the report, "
    "press F7.",
    "",
    "If you have selected mutiple stations to call you, if you catch a fragment of a callsign, "
    "enter it into the callsign field and press Insert.",
    "",
    "Stations with the nearest match to the callsign will call you back with their callsign and "
    "a report.",
    "",
    "This can be repeated until you resolve a single callsign.",
    "",
    "Occasionally, the other station will not get your report and will request a repeat. You "
    "should press F2 to resend the report.",
    "",
    "Also, you may not get a reply to your call and here you must press F1 to send CQ again.",
    "",
};

// font() hands back a copy, so the bolded font has to be set back on the label to take effect.
void MakeBold(QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

}  // namespace

TAboutForm::TAboutForm(const SettingsStore& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), http_(new HttpGet(this)) {
    setObjectName("AboutForm");
    setWindowTitle(QStringLiteral("About Kestrix"));
    setModal(true);
    // With a fixed size the dialog can't be resized, and rect() in ShowModal always has these
    // dimensions.
    setFixedSize(kClientWidth, kClientHeight);

    TitleLabel = new QLabel(QStringLiteral("A Kestrix"), this);
    TitleLabel->setObjectName("TitleLabel");
    TitleLabel->setStyleSheet(QStringLiteral("color: #e0262b;"));
    QFont titleFont = TitleLabel->font();
    titleFont.setBold(true);
    // The title is 1.6 times the label's default point size, so 9 pt becomes 14.4 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    TitleLabel->setFont(titleFont);

    // Starts empty; FormShow writes the running version into it on every opening.
    VersionLabel = new ClickableLabel(QString(), this);
    VersionLabel->setObjectName("VersionLabel");
    VersionLabel->setAlignment(Qt::AlignCenter);
    MakeBold(VersionLabel);
    // Every click reaches VersionLabelClick, which ignores it unless a download has been offered.
    connect(VersionLabel, &ClickableLabel::clicked, this, &TAboutForm::VersionLabelClick);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedHeight(kMemoHeight);
    // Tab stops every nine widths of the letter 'x' in the memo's font, for the tab after each key
    // name in the help text.
    Memo1->setTabStopDistance(Memo1->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 9);

    ContactCaption = new QLabel(QStringLiteral("Comments and Bug Reports to:"), this);
    // Its text is fixed; FormShow hides it and its caption when the settings give no contact
    // address, and Label3Click mails the address from the settings, not this text.
    Label3 = new ClickableLabel(QStringLiteral("Q9XJW"), this);
    Label3->setObjectName("Label3");
    Label3->setStyleSheet(
        QStringLiteral("color: #3d7eff; font-weight: bold;"
                       " text-decoration: underline;"));
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->setToolTip(QStringLiteral("Click here to send an Email to Q9XJW"));
    connect(Label3, &ClickableLabel::clicked, this, &TAboutForm::Label3Click);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName("OKButton");
    // As the default button, OK is triggered by Enter, which closes the box through accept().
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel, 0, Qt::AlignHCenter);
    layout->addWidget(VersionLabel);  // as wide as the box, its text centred
    layout->addWidget(Memo1);
    auto* contact = new QHBoxLayout;
    contact->addWidget(ContactCaption);
    contact->addWidget(Label3);
    contact->addStretch();
    layout->addLayout(contact);
    // The stretch takes the height the fixed-size box has to spare, keeping OK at the bottom.
    layout->addStretch();
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
}

// FormShow pushes a busy override cursor that only the request's callback pops; if the dialog goes
// while the request is still running, the pop happens here so the application doesn't keep the
// busy cursor.
TAboutForm::~TAboutForm() {
    if (http_->Busy()) QGuiApplication::restoreOverrideCursor();
}

ProgramVersion TAboutForm::RunningVersion() {
    // Built from compile-time version macros, so every call returns the same value.
    return {KESTRIX_VERSION_MAJOR, KESTRIX_VERSION_MINOR, KESTRIX_VERSION_PATCH};
}

QStringList TAboutForm::HelpText() {
    QStringList lines;
    // Latin-1 decoding, one QString per help entry, in table order.
    for (const char* line : kHelpText) lines << QString::fromLatin1(line);
    return lines;
}

void TAboutForm::About1Click() {
    // A running check means the box is about to appear, and a visible box is already open; in both
    // cases the click is dropped so no second request or cursor push starts.
    if (http_->Busy() || isVisible()) return;
    Memo1->setPlainText(HelpText().join(u'\n'));
    FormShow();
}

void TAboutForm::FormShow() {
    // Rereading the settings on each opening means addresses changed through Web Settings apply
    // the next time the box opens.
    const WebSettings web = LoadWebSettings(settings_);
    downloadPage_ = WebAddress(web.DownloadPage);
    contactAddress_ = ToQString(web.ContactAddress);
    // Caption and link are shown together or hidden together, depending on whether an address is
    // set.
    ContactCaption->setVisible(!contactAddress_.isEmpty());
    Label3->setVisible(!contactAddress_.isEmpty());

    // Line, cursor and tooltip are reset because an earlier opening may have appended the update
    // notice and made the line look like a link.
    VersionLabel->setText(ToQString(VersionText(RunningVersion())));
    VersionLabel->unsetCursor();
    VersionLabel->setToolTip(QString());
    downloadOffered_ = false;

    const std::optional<QUrl> versionPage = WebAddress(web.VersionPage);
    // No usable version page: the box appears at once with just the running version and no network
    // request.
    if (!versionPage) {
        ShowModal();
        return;
    }
    // Popped again in the callback, or in the destructor if the dialog goes first.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    // The callback updates the version line before showing the box, so the box appears with the
    // check's result already in place.
    http_->Start(*versionPage, std::nullopt, [this](const HttpResult& result) {
        QGuiApplication::restoreOverrideCursor();
        VersionCheckDone(result);
        ShowModal();
    });
}

void TAboutForm::VersionCheckDone(const HttpResult& result) {
    // A failed request is only logged; the box still opens from the callback, with the plain
    // version line.
    if (!result.ok) {
        DebugOutput("Version check failed: " + ToStdString(result.error));
        return;
    }
    // An answer with no line that starts with '>' and has a '<' after it yields no version and
    // leaves the line unchanged.
    const std::optional<ProgramVersion> latest = ParseVersionAnswer(result.body.toStdString());
    if (!latest) return;
    // Only a version that compares strictly greater gets the notice; an equal one counts as up to
    // date.
    if (*latest > RunningVersion()) {
        VersionLabel->setText(VersionLabel->text() + QStringLiteral(" --- Update Available ---"));
        // The line looks like a link only when a click leads to the download.
        downloadOffered_ = !clickRemoved_ && downloadPage_;
        // Without a download page, or after an earlier check found no update, the notice stays
        // plain text and clicks remain ignored.
        if (!downloadOffered_) return;
        VersionLabel->setCursor(Qt::PointingHandCursor);
        VersionLabel->setToolTip(QStringLiteral("Click here to dwnload the update"));
    } else {
        // Set for the rest of the dialog's life, so a later opening that does see a newer version
        // shows the notice without a link.
        clickRemoved_ = true;
    }
}

// show() on a dialog made modal in the constructor blocks the other windows without a nested event
// loop, so the caller is not held in a local event loop.
void TAboutForm::ShowModal() {
    const QRect screen =
        (parentWidget() ? parentWidget()->screen() : this->screen())->availableGeometry();
    // A screen area of 1920 by 1040 at the origin has centre (959, 519) and the 443 by 637 box has
    // centre (221, 318), so the box's corner goes to (738, 201).
    move(screen.center() - rect().center());
    show();
    raise();
    activateWindow();
}

void TAboutForm::VersionLabelClick() {
    // accept() closes the box before DownloadChosen goes out.
    if (!downloadOffered_) return;
    QDesktopServices::openUrl(*downloadPage_);
    accept();
    emit DownloadChosen();
}

void TAboutForm::Label3Click() {
    // The label is hidden when there is no address, and this guard covers any click that comes
    // anyway; the address becomes the path of a mailto URL handed to the desktop's mail handler.
    if (contactAddress_.isEmpty()) return;
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(contactAddress_);
    QDesktopServices::openUrl(mail);
}

}  // namespace kestrix
