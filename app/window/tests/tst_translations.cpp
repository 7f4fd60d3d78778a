// The window in German and Swedish: which language the environment chooses, the
// texts each control shows in each language (found through the controls), the tray
// menu and a message box in German, the translated button pictures, and English
// exactly as written when nothing is translated.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include "HelpPanel.h"
#include "TimeZoneList.h"
#include "Translations.h"
#include "WindowTestSupport.h"

using namespace WindowTest;

namespace {

/// The text a control shows: a label's or a check box's text, a group's title, a
/// radio button's text, an action's text (Name "Menu/Action": the tray menu's), a
/// picture button's accessible name ("accessible:Name"), a tooltip ("tooltip:Name").
QString shownText(TForm1& Form, Orvana::TRecordingTray& Tray, const QString& Name) {
  // The prefix is cut off by its length, 11 characters here and 8 for the tooltip. The rest must
  // name an existing widget, since the result of findChild is used directly.
  if (Name.startsWith(QLatin1String("accessible:")))
    return Form.findChild<QWidget*>(Name.mid(11))->accessibleName();
  if (Name.startsWith(QLatin1String("tooltip:")))
    return Form.findChild<QWidget*>(Name.mid(8))->toolTip();
  if (Name.startsWith(QLatin1String("Menu/"))) {
    // The menu's actions are looked up by object name, not by text, because the text is what
    // changes with the language.
    for (QAction* a : Tray.Menu->actions())
      if (a->objectName() == Name.mid(5)) return a->text();
    return QStringLiteral("<no action>");
  }
  // The casts try one kind of control after another; check boxes and radio buttons both count as
  // QAbstractButton. A missing object gives null in each cast and ends in the marker text, which
  // then shows up in the failed comparison.
  QObject* o = Form.findChild<QObject*>(Name);
  if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
  if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
  return QStringLiteral("<no control %1>").arg(Name);
}

}  // namespace

// A window takes its texts when it is opened, so the tests install a language first, open a new
// window and read the controls. They count on a TLanguage object holding its language for as long
// as it is in scope, and on English being back afterwards. For that reason it is declared before
// the window, which is then destroyed first.
class TstTranslations : public QObject {
  Q_OBJECT

private slots:
  // Runs once before the first test. The filter silences the warnings of the orvana.settings
  // category, which would otherwise clutter the test output.
  void initTestCase() {
    Orvana::ApplyApplicationLook();
    QLoggingCategory::setFilterRules(QStringLiteral("orvana.settings.warning=false"));
  }

  // ---- Which language -------------------------------------------------------------

  void messageLocale_data() {
    // A null QByteArray stands for a variable that is not set, an empty one for a variable set to
    // nothing. The last column is true where the program must stay untranslated.
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<bool>("untranslated");
    // The first of LC_ALL, LC_MESSAGES, LANG that is set decides, as in gettext.
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << true;
    QTest::newRow("LANG=C") << QByteArray() << QByteArray() << QByteArray("C") << true;
    QTest::newRow("LANG=POSIX") << QByteArray() << QByteArray() << QByteArray("POSIX") << true;
    // The character set after the dot does not count: C.UTF-8 is still C, and it wins over the
    // German LANG.
    QTest::newRow("LC_ALL=C.UTF-8")
        << QByteArray("C.UTF-8") << QByteArray() << QByteArray("de_DE.UTF-8") << true;
    QTest::newRow("LC_ALL=C over German")
        << QByteArray("C") << QByteArray("de_DE") << QByteArray("de_DE") << true;
    QTest::newRow("LC_MESSAGES=POSIX over LANG")
        << QByteArray() << QByteArray("POSIX") << QByteArray("sv_SE") << true;
    QTest::newRow("LANG=de_DE.UTF-8")
        << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8") << false;
    QTest::newRow("LC_MESSAGES=sv_SE")
        << QByteArray() << QByteArray("sv_SE.UTF-8") << QByteArray("C") << false;
    QTest::newRow("empty LC_ALL is unset")
        << QByteArray("") << QByteArray() << QByteArray("sv_SE") << false;
    // The name must be exactly C, or C followed by a dot or an at sign; a name that merely begins
    // with C asks for a translation.
    QTest::newRow("Cx is no C") << QByteArray() << QByteArray() << QByteArray("Cx") << false;
    QTest::newRow("C@euro") << QByteArray() << QByteArray() << QByteArray("C@euro") << true;
  }
  void messageLocale() {
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcMessages);
    QFETCH(QByteArray, lang);
    QFETCH(bool, untranslated);
    // constData gives a pointer to an empty string even for a null array, so null has to be passed
    // on explicitly. Otherwise the rows could not tell an unset variable from an empty one.
    auto c = [](const QByteArray& V) { return V.isNull() ? nullptr : V.constData(); };
    QCOMPARE(Orvana::UntranslatedMessageLocale(c(lcAll), c(lcMessages), c(lang)), untranslated);
  }

  void catalogueChoice_data() {
    // installed is the expected answer of InstallTranslations; moonRise is the caption a window
    // opened afterwards must show.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("moonRise");
    QTest::newRow("C") << "C" << false << "Moon Rise:";
    QTest::newRow("English") << "en_GB" << false << "Moon Rise:";
    QTest::newRow("German") << "de_DE" << true << "Mondaufgang:";
    // A country without a catalogue of its own gets that of its language, as here de_AT the German
    // texts.
    QTest::newRow("Austrian German") << "de_AT" << true << "Mondaufgang:";
    QTest::newRow("Swedish") << "sv_SE" << true << "Månuppgång:";
    QTest::newRow("Finland's Swedish") << "sv_FI" << true << "Månuppgång:";
    QTest::newRow("no catalogue: French") << "fr_FR" << false << "Moon Rise:";
  }
  void catalogueChoice() {
    QFETCH(QString, locale);
    QFETCH(bool, installed);
    QFETCH(QString, moonRise);
    QCOMPARE(Orvana::InstallTranslations(QLocale(locale)), installed);
    auto w = openWindow(settingsBytes(builtInLines()));
    const QString shown = ui::Label11(*w->form)->text();
    // The C locale takes the catalogue away again, and it does so before the comparison: a failing
    // QCOMPARE returns at once and would leave the later tests in this language.
    Orvana::InstallTranslations(QLocale::c());
    QCOMPARE(shown, moonRise);
  }

  void englishFirstMeansEnglish() {
    // LANGUAGE=en:de reads as the languages English, then German: English wins.
    QLocale::setDefault(QLocale::c());
    const QLocale english(QStringLiteral("en_US"));
    QVERIFY(!Orvana::InstallTranslations(english));
    // Without a catalogue translate hands back its source text, so the caption comes out as
    // written in the code.
    QCOMPARE(QCoreApplication::translate("Orvana::TForm1", "Moon Rise:"),
             QStringLiteral("Moon Rise:"));
  }

  void theTestsRunInTheCLocale() {
    // As the program starts under LC_ALL=C: nothing installed, the texts as written.
    QVERIFY(Orvana::UntranslatedMessageLocale(qgetenv("LC_ALL").constData(), nullptr, nullptr));
    // Before this, LC_ALL was judged alone, with null for the other two variables. Here the
    // program works out the locale by itself from the environment, so the run depends on how the
    // tests are started.
    QCOMPARE(Orvana::MessagesLocale(), QLocale::c());
    QVERIFY(!Orvana::InstallTranslations(Orvana::MessagesLocale()));
    auto w = openWindow(settingsBytes(builtInLines()));
    QCOMPARE(ui::Label11(*w->form)->text(), QStringLiteral("Moon Rise:"));
    QCOMPARE(ui::Checkfiske(*w->form)->text(), QStringLiteral("Show Good Fish Days"));
  }

  // ---- The controls in each language ------------------------------------------------

  void controlTexts_data() {
    // The first column takes the forms shownText understands: a plain object name, or one that
    // begins with Menu/ or accessible:. The row's name is just a label for the test output.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("swedish");
    // Captions in the terms of the national almanacs (Kosmos Himmelsjahr, Ahnerts
    // Kalender; Almanacka för år, Stockholms universitet): rise, set, culmination,
    // the quarters by their names.
    QTest::newRow("Label11") << "Label11"
                             << "Mondaufgang:"
                             << "Månuppgång:";
    QTest::newRow("Label14") << "Label14"
                             << "Mondkulmination:"
                             << "Månkulmination:";
    QTest::newRow("Label13") << "Label13"
                             << "Monduntergang:"
                             << "Månnedgång:";
    QTest::newRow("MoonPhaseCaption") << "MoonPhaseCaption"
                                      << "Mondphase:"
                                      << "Månfas:";
    QTest::newRow("MoonDistanceCaption") << "MoonDistanceCaption"
                                         << "Mondentfernung:"
                                         << "Månens avstånd:";
    QTest::newRow("Label16") << "Label16"
                             << "Sonnenaufgang:"
                             << "Soluppgång:";
    QTest::newRow("Label21") << "Label21"
                             << "Sonnenkulmination:"
                             << "Solkulmination:";
    QTest::newRow("Label18") << "Label18"
                             << "Sonnenuntergang:"
                             << "Solnedgång:";
    QTest::newRow("NewMoonCaption") << "NewMoonCaption"
                                    << "Neumond:"
                                    << "Nymåne:";
    QTest::newRow("FirstQuarterCaption") << "FirstQuarterCaption"
                                         << "Erstes Viertel:"
                                         << "Första kvarteret:";
    QTest::newRow("FullMoonCaption") << "FullMoonCaption"
                                     << "Vollmond:"
                                     << "Fullmåne:";
    QTest::newRow("LastQuarterCaption") << "LastQuarterCaption"
                                        << "Letztes Viertel:"
                                        << "Sista kvarteret:";
    QTest::newRow("Label17") << "Label17"
                             << "Zeitzone:"
                             << "Tidszon:";
    // The figure itself is translated here: both languages write a decimal comma.
    QTest::newRow("Check05") << "Check05"
                             << "+0,5 h (+30 min)"
                             << "+0,5 h (+30 min)";
    QTest::newRow("Checksommar") << "Checksommar"
                                 << "Sommerzeit"
                                 << "Sommartid";
    QTest::newRow("Label1") << "Label1"
                            << "Jahr:"
                            << "År:";
    QTest::newRow("Label2") << "Label2"
                            << "Monat:"
                            << "Månad:";
    QTest::newRow("Checkfiske") << "Checkfiske"
                                << "Gute Angeltage zeigen"
                                << "Visa bra fiskedagar";
    QTest::newRow("CheckPrecise") << "CheckPrecise"
                                  << "Genaue Zeiten"
                                  << "Exakta tider";
    QTest::newRow("CheckSystemZone") << "CheckSystemZone"
                                     << "Systemzeitzone"
                                     << "Systemets tidszon";
    QTest::newRow("PlusMinusOneDay") << "PlusMinusOneDay"
                                     << "+/- 1 Tag"
                                     << "+/- 1 dag";
    QTest::newRow("RadioGroup1") << "RadioGroup1"
                                 << "Breite / Länge zeigen"
                                 << "Visa lat. / long.";
    QTest::newRow("RadioGroup1Item0") << "RadioGroup1Item0"
                                      << "Dezimalgrad"
                                      << "Decimalgrader";
    // This radio button and the label Labeldeg carry the same words, so the two rows should change
    // together.
    QTest::newRow("RadioGroup1Item1") << "RadioGroup1Item1"
                                      << "Grad, Minuten"
                                      << "Grader, minuter";
    QTest::newRow("Labeldec") << "Labeldec"
                              << "Dezimalgrad"
                              << "Decimalgrader";
    QTest::newRow("Labeldeg") << "Labeldeg"
                              << "Grad, Minuten"
                              << "Grader, minuter";
    // The number stays and the unit changes. A Swedish mil is ten kilometres, so the bare word
    // would mislead and the text says eng. mil.
    QTest::newRow("mandistmiles") << "mandistmiles"
                                  << "224639 Meilen"
                                  << "224639 eng. mil";
    QTest::newRow("LabelHomePage") << "LabelHomePage"
                                   << "Startseite:"
                                   << "Hemsida:";
    QTest::newRow("LabelMail") << "LabelMail"
                               << "E-Mail:"
                               << "E-post:";
    QTest::newRow("UrlLabel3") << "UrlLabel3"
                               << "leere Nachricht"
                               << "tomt meddelande";
    QTest::newRow("LabelCredit") << "LabelCredit"
                                 << "Quelle"
                                 << "Källa";
    // Unchanged in every language: the title and the file name.
    QTest::newRow("LabelAbout") << "LabelAbout"
                                << "Orvana 3.4"
                                << "Orvana 3.4";
    // German and Swedish agree in this row, which also exempts it from the comparison without a
    // catalogue at the end of controlTexts.
    QTest::newRow("UrlLabel1") << "UrlLabel1"
                               << "README"
                               << "README";
    QTest::newRow("help title") << "PanelHelpLine1"
                                << "Hilfe"
                                << "Hjälp";
    // The help line quotes the caption of the Checksommar box, Sommerzeit or Sommartid. If that
    // caption changes, this text has to follow.
    QTest::newRow("help, summer time")
        << "PanelHelpLine7"
        << "3. Sommerzeit ankreuzen (plus 1 h), wenn Sommerzeit gilt"
        << "3. Markera Sommartid (1 h läggs till) om sommartid gäller";
    // The part after the slash is the action's object name in the tray menu, not its text.
    QTest::newRow("tray Open") << "Menu/Open1"
                               << "Öffnen"
                               << "Öppna";
    QTest::newRow("tray Hide") << "Menu/Hide1"
                               << "Ausblenden"
                               << "Dölj";
    QTest::newRow("tray Start minimized") << "Menu/StartMinimized1"
                                          << "Minimiert starten"
                                          << "Starta minimerat";
    QTest::newRow("tray Exit") << "Menu/Close1"
                               << "Beenden"
                               << "Avsluta";
    // The picture buttons are tested by their accessible name, the text a screen reader gets,
    // since the visible words are part of an image.
    QTest::newRow("EXIT button") << "accessible:exitknapp"
                                 << "BEENDEN"
                                 << "AVSLUTA";
    QTest::newRow("SAVE SETTINGS button") << "accessible:saveknapp"
                                          << "EINSTELLUNGEN SPEICHERN"
                                          << "SPARA INSTÄLLNINGAR";
    QTest::newRow("CHANGE START OF WEEK button") << "accessible:changeknapp"
                                                 << "WOCHENBEGINN ÄNDERN"
                                                 << "ÄNDRA VECKOSTART";
    QTest::newRow("HELP button") << "accessible:helpknapp"
                                 << "HILFE"
                                 << "HJÄLP";
    QTest::newRow("FIND PLACE button") << "accessible:findknapp"
                                       << "ORT SUCHEN"
                                       << "SÖK PLATS";
    QTest::newRow("ALMANAC button") << "accessible:almanacknapp"
                                    << "ALMANACH"
                                    << "ALMANACKA";
    QTest::newRow("year list") << "accessible:ListBox1"
                               << "Jahr"
                               << "År";
    // The map has no caption either; its accessible name says both what it is and what a click
    // does.
    QTest::newRow("map") << "accessible:map"
                         << "Weltkarte: klicken, um den Ort zu wählen"
                         << "Världskarta: klicka för att välja plats";
  }
  void controlTexts() {
    QFETCH(QString, control);
    QFETCH(QString, german);
    QFETCH(QString, swedish);
    // The initializer list pairs each language with its expected text, so one row opens a German
    // and a Swedish window in turn.
    for (const auto& [language, expected] :
         {std::pair{QStringLiteral("de"), german}, {QStringLiteral("sv"), swedish}}) {
      // Declared inside the loop, so the German texts are gone before the Swedish ones are
      // installed and before the window after the loop is opened.
      const TLanguage speaking(language);
      QVERIFY(speaking.Installed);
      auto w = openWindow(settingsBytes(builtInLines()));
      QCOMPARE(shownText(*w->form, w->tray, control), expected);
    }
    // And as written without a catalogue (the recorded label table holds the rest).
    auto w = openWindow(settingsBytes(builtInLines()));
    // Checks merely that the text is no longer the German one. Where German and Swedish agree, as
    // in +0,5 h (+30 min), the English text may be the same too, so such rows pass without a
    // comparison.
    QVERIFY(shownText(*w->form, w->tray, control) != german || german == swedish);
  }

  void everyZoneListTextTranslated_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("de") << "de";
    QTest::newRow("sv") << "sv";
  }
  void everyZoneListTextTranslated() {
    // The list's texts live in the zone table; the window's copy for the catalogues
    // must name each of them, or a text would stay English unnoticed.
    QFETCH(QString, language);
    // This catalogue is loaded but not installed. Asked directly, it answers with an empty string
    // for a text it lacks, where QCoreApplication::translate would quietly return the English one.
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral("orvana_") + language, Orvana::TranslationsDirectory()));
    const std::vector<std::string> items = Location::ListBox3Items();
    // A zone added to or dropped from the table fails here first, a reminder that the catalogues
    // need the same change.
    QCOMPARE(items.size(), std::size_t(25));
    for (const std::string& item : items) {
      // Context and source text must match the catalogue's entry to the letter, including the
      // blanks inside and after the text.
      const QString t = catalogue.translate("Orvana::ZoneList", item.c_str());
      QVERIFY2(!t.isEmpty(), item.c_str());
      // The offset and the blank after the text stay where the list has them.
      QCOMPARE(t.left(4), QString::fromStdString(item).left(4));
      // For example, the entry that ends in Angola and a blank must keep that blank in both
      // languages.
      QCOMPARE(t.endsWith(QLatin1Char(' ')), item.back() == ' ');
    }
    const TLanguage speaking(language);
    QVERIFY(speaking.Installed);
    auto w = openWindow(settingsBytes(builtInLines()));
    // The first half looked into the catalogue file; this shows that the window really uses it for
    // its list. Item 13 is the fourteenth of the 25, as the count starts at 0.
    QCOMPARE(ui::ListBox3(*w->form)->item(13)->text(),
             language == QLatin1String("de")
                 ? QStringLiteral("+1  MEZ, Westeuropa, Algerien, Nigeria, Angola ")
                 : QStringLiteral("+1  CET, Västeuropa, Algeriet, Nigeria, Angola "));
  }

  void trayMenuInGerman() {
    const TLanguage speaking(QStringLiteral("de"));
    QVERIFY(speaking.Installed);
    auto w = openWindow(settingsBytes(builtInLines()));
    w->form->show();
    QVERIFY(w->tray.Menu);
    QStringList texts;
    // Hidden actions are left out and separators become a dash, so the comparison covers the order
    // and the grouping of the menu as the user sees it.
    for (QAction* a : w->tray.Menu->actions())
      if (a->isVisible()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts, (QStringList{"Öffnen", "Ausblenden", "Almanach…", "-", "Minimiert starten",
                                 "Mit dem Desktop starten", "Benachrichtigen", "-", "Beenden"}));
    QStringList notify;
    // The entries below Benachrichtigen belong to a menu of their own, so the list above holds
    // just their parent.
    for (QAction* a : ui::NotifyMenu1(*w->form)->actions()) notify << a->text();
    QCOMPARE(notify, (QStringList{"Mondphasen", "Finsternisse", "Supermonde"}));
    // The icon's hint names the phase in German; the percentage as in English.
    QVERIFY2(w->tray.Hint.startsWith(QStringLiteral("Orvana \u2013 ")), qPrintable(w->tray.Hint));
    // The program's name, a blank, the dash and another blank make 9 characters. What follows up
    // to the comma is the phase: a hint such as Orvana – Vollmond, 99 % gives Vollmond.
    const QString phase = w->tray.Hint.mid(9).section(QLatin1Char(','), 0, 0);
    // The test sets no date, so any of the eight phase names is accepted; an English name would
    // not be in the list.
    const QStringList german{
        "Neumond",  "zunehmende Sichel",           "erstes Viertel",  "zunehmender Dreiviertelmond",
        "Vollmond", "abnehmender Dreiviertelmond", "letztes Viertel", "abnehmende Sichel"};
    QVERIFY2(german.contains(phase), qPrintable(w->tray.Hint));
    QVERIFY(w->tray.Hint.endsWith(QStringLiteral(" %")));
  }

  void skyDetailsTips_data() {
    QTest::addColumn<QString>("language");
    // Each entry is the beginning of one line, in the order of the lines. What comes after the
    // colon, the calculated figures, is left unchecked.
    QTest::addColumn<QStringList>("starts");  // the sunrise tooltip's lines begin so
    QTest::newRow("de") << "de"
                        << QStringList{
                               "Azimut: ", "Bürgerliche Dämmerung: ", "Nautische Dämmerung: ",
                               "Astronomische Dämmerung: ", "Tageslänge: "};
    QTest::newRow("sv") << "sv"
                        << QStringList{"Azimut: ", "Borgerlig gryning och skymning: ",
                                       "Nautisk gryning och skymning: ",
                                       "Astronomisk gryning och skymning: ", "Dagslängd: "};
  }
  void skyDetailsTips() {
    QFETCH(QString, language);
    QFETCH(QStringList, starts);
    const TLanguage speaking(language);
    QVERIFY(speaking.Installed);
    auto w = openWindow(settingsBytes(builtInLines()));
    const QStringList lines = ui::soluppgang(*w->form)->toolTip().split(QLatin1Char('\n'));
    // Compared before the loop, which uses one index for both lists and would otherwise run past
    // the shorter one.
    QCOMPARE(lines.size(), starts.size());
    for (int i = 0; i < lines.size(); ++i)
      QVERIFY2(lines[i].startsWith(starts[i]), qPrintable(lines[i]));
    // The compass point in the language's letters: east is O in both.
    const QString azimuth = lines[0].section(QLatin1Char(' '), -1);
    QVERIFY2(!azimuth.contains(QLatin1Char('E')), qPrintable(lines[0]));
  }

  void phaseNotesInGerman() {
    // March 2025: the full moon of the 14th is a total lunar eclipse (NASA's five
    // millennium canon); its note follows the language, the figures stay.
    TWindowOptions o;
    // The window opens on the 10th, so the eclipse on the 14th is still ahead and belongs to the
    // full moon shown in this month.
    o.Date = QDate(2025, 3, 10);
    QString english, german;
    {
      // The blocks end each window before the next one opens. The English tooltip is read first,
      // while no catalogue is installed.
      auto w = openWindow(settingsBytes(builtInLines()), o);
      english = ui::fullmoon(*w->form)->toolTip();
    }
    {
      const TLanguage speaking(QStringLiteral("de"));
      QVERIFY(speaking.Installed);
      auto w = openWindow(settingsBytes(builtInLines()), o);
      german = ui::fullmoon(*w->form)->toolTip();
    }
    // Shows that the note is there at all in English. Without this, a missing eclipse could be
    // mistaken for a missing translation.
    QVERIFY2(english.contains(QStringLiteral("total lunar eclipse")), qPrintable(english));
    // The date keeps its year-month-day form in German; just the words around it change.
    QVERIFY2(german.contains(QStringLiteral("Vollmond: 2025-03-14")), qPrintable(german));
    QVERIFY2(german.contains(QStringLiteral("totale Mondfinsternis")), qPrintable(german));
    QVERIFY2(!german.contains(QStringLiteral("eclipse")), qPrintable(german));
  }

  void messagesInGerman() {
    const TLanguage speaking(QStringLiteral("de"));
    QVERIFY(speaking.Installed);
    auto w = openWindow(settingsBytes(builtInLines()));
    // The window reports to a recorder instead of opening a box, so the click returns without
    // anyone having to close a message.
    ui::buttonClick(ui::saveknapp(*w->form));
    // The whole list is compared, so a second message after saving would fail as well.
    QCOMPARE(w->messages.Texts, QStringList{QStringLiteral("Einstellungen gespeichert")});
  }

  void realMessageBoxInGerman() {
    // The box itself: the text, the program's title, and Qt's own catalogue for the
    // button (qtbase_de).
    const TLanguage speaking(QStringLiteral("de"));
    QVERIFY(speaking.Installed);
    // OK reads the same in English and German and proves nothing about Qt's own catalogue, so a
    // button text that does differ is asked for first.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QString text, title, button;
    QTimer closer;
    closer.setSingleShot(true);
    // ShowMessage does not return until the box is closed, so the box has to be read and closed
    // from inside its own event loop. This timer's function does both.
    connect(&closer, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      text = box->text();
      title = box->windowTitle();
      // The texts are copied out before accept, because the box is out of reach once ShowMessage
      // has returned.
      button = box->button(QMessageBox::Ok)->text();
      box->accept();
    });
    // Started before the box opens, and with no delay, the timer fires as soon as the box's event
    // loop runs.
    closer.start(0);
    Orvana::TQtMessageBox box;
    box.ShowMessage(QCoreApplication::translate("Orvana::TForm1", "Settings saved"));
    QCOMPARE(text, QStringLiteral("Einstellungen gespeichert"));
    QCOMPARE(title, QStringLiteral("Orvana 3.4"));
    // The ampersand marks the button's shortcut key and may be present or not, depending on the
    // platform, so it is removed before comparing.
    QCOMPARE(button.remove(QLatin1Char('&')), QStringLiteral("OK"));
  }

  // ---- The picture buttons ----------------------------------------------------------

  void translatedButtonsAreDrawn_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("language");
    // Two languages with eight pictures each make 16 rows, named for example exitimg, de.
    for (const char* language : {"de", "sv"})
      for (const char* picture : {"exitimg", "saveimg", "changeimg", "Helpimg", "findimg",
                                  "almanacimg", "Imagelat", "Imagelong"})
        QTest::addRow("%s, %s", picture, language)
            << QString::fromLatin1(picture) << QString::fromLatin1(language);
  }
  void translatedButtonsAreDrawn() {
    // English shows the artwork; a translation a picture of its own text.
    QFETCH(QString, picture);
    QFETCH(QString, language);
    // The images are copied out of the two windows, so they can be compared after both windows are
    // gone.
    QImage english, translated;
    {
      auto w = openWindow(settingsBytes(builtInLines()));
      english = w->form->findChild<QLabel*>(picture)->pixmap().toImage();
    }
    {
      const TLanguage speaking(language);
      QVERIFY(speaking.Installed);
      auto w = openWindow(settingsBytes(builtInLines()));
      translated = w->form->findChild<QLabel*>(picture)->pixmap().toImage();
    }
    QVERIFY(!english.isNull());
    // The drawn picture must have the artwork's size, or the button would no longer fit its place
    // in the window.
    QCOMPARE(translated.size(), english.size());
    // The same size but other pixels: equal images would mean that the English artwork is still
    // shown.
    QVERIFY(translated != english);
  }

  void longTextsAreNarrowedNotCut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // narrowed tells whether the letters must be squeezed to fit the width.
    QTest::addColumn<bool>("narrowed");
    QTest::newRow("fits") << "BEENDEN" << 99 << 16 << false;
    QTest::newRow("German save") << "EINSTELLUNGEN SPEICHERN" << 99 << 16 << true;
    QTest::newRow("Swedish save") << "SPARA INSTÄLLNINGAR" << 99 << 16 << true;
    // The line break is part of the text. Split in two, the words fit a width of 98 without
    // narrowing, though on one line they would be about as long as the German save text.
    QTest::newRow("two lines") << "WOCHENBEGINN\nÄNDERN" << 98 << 18 << false;
    // Longer than the other texts in this table, to show that strong narrowing still keeps the
    // letters inside the bar.
    QTest::newRow("far too long") << "EINSTELLUNGEN SPEICHERN UND SCHLIESSEN" << 99 << 16 << true;
  }
  void longTextsAreNarrowedNotCut() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, narrowed);
    // Starts at 0, which counts as narrowed. If the function left the value unset, the rows that
    // expect the natural width would fail.
    qreal stretch = 0;
    const QImage p =
        Orvana::DrawnButtonPicture(width, height, text, false, 1.0, &stretch).toImage();
    QCOMPARE(p.size(), QSize(width, height));
    // 1.0 is the natural width of the letters, and a smaller value means they were squeezed.
    QCOMPARE(stretch < 1.0, narrowed);
    // The white letters stay clear of the bar's rounded ends: nothing is cut.
    int left = width, right = -1;
    // Looks for the outermost bright and nearly opaque pixels, leaving out three rows at the top
    // and at the bottom where the bar's edge could be taken for a letter. With a height of 16 that
    // means rows 3 to 12.
    for (int y = 3; y < height - 3; ++y)
      for (int x = 0; x < width; ++x)
        if (qGray(p.pixel(x, y)) > 200 && qAlpha(p.pixel(x, y)) > 200) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    // Needed before the next check: with no bright pixel found, left is still the width and right
    // still -1, and those values would pass as letters well inside the bar.
    QVERIFY2(right >= 0, "no letters");
    // At least three columns stay free on either side. For a width of 99 the letters must lie
    // within columns 3 to 95.
    QVERIFY2(left >= 3 && right <= width - 4,
             qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
  }
};

// Unlike a test without a GUI, this one opens widgets and a real message box, so it needs the full
// QApplication this macro creates.
QTEST_MAIN(TstTranslations)
#include "tst_translations.moc"
