<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Orvana::Accessibility</name>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Zeitzone</translation>
    </message>
    <message>
        <source>Latitude degrees</source>
        <translation>Breite, Grad</translation>
    </message>
    <message>
        <source>Latitude hundredths of a degree</source>
        <translation>Breite, Hundertstelgrad</translation>
    </message>
    <message>
        <source>Latitude minutes</source>
        <translation>Breite, Bogenminuten</translation>
    </message>
    <message>
        <source>Longitude degrees</source>
        <translation>Länge, Grad</translation>
    </message>
    <message>
        <source>Longitude hundredths of a degree</source>
        <translation>Länge, Hundertstelgrad</translation>
    </message>
    <message>
        <source>Longitude minutes</source>
        <translation>Länge, Bogenminuten</translation>
    </message>
    <message>
        <source>World map: click to choose the place</source>
        <translation>Weltkarte: klicken, um den Ort zu wählen</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>BEENDEN</translation>
    </message>
    <message>
        <source>SAVE SETTINGS</source>
        <translation>EINSTELLUNGEN SPEICHERN</translation>
    </message>
    <message>
        <source>CHANGE START OF WEEK</source>
        <translation>WOCHENBEGINN ÄNDERN</translation>
    </message>
    <message>
        <source>HELP</source>
        <translation>HILFE</translation>
    </message>
    <message>
        <source>FIND PLACE</source>
        <translation>ORT SUCHEN</translation>
    </message>
    <message>
        <source>ALMANAC</source>
        <translation>ALMANACH</translation>
    </message>
</context>
<context>
    <name>Orvana::Compass</name>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>NNE</source>
        <translation>NNO</translation>
    </message>
    <message>
        <source>NE</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>ENE</source>
        <translation>ONO</translation>
    </message>
    <message>
        <source>E</source>
        <translation>O</translation>
    </message>
    <message>
        <source>ESE</source>
        <translation>OSO</translation>
    </message>
    <message>
        <source>SE</source>
        <translation>SO</translation>
    </message>
    <message>
        <source>SSE</source>
        <translation>SSO</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>SSW</source>
        <translation>SSW</translation>
    </message>
    <message>
        <source>SW</source>
        <translation>SW</translation>
    </message>
    <message>
        <source>WSW</source>
        <translation>WSW</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>WNW</source>
        <translation>WNW</translation>
    </message>
    <message>
        <source>NW</source>
        <translation>NW</translation>
    </message>
    <message>
        <source>NNW</source>
        <translation>NNW</translation>
    </message>
</context>
<context>
    <name>Orvana::EclipseKind</name>
    <message>
        <source>total</source>
        <translation>total</translation>
    </message>
    <message>
        <source>annular</source>
        <translation>ringförmig</translation>
    </message>
    <message>
        <source>hybrid</source>
        <translation>hybrid</translation>
    </message>
    <message>
        <source>partial</source>
        <translation>partiell</translation>
    </message>
    <message>
        <source>penumbral</source>
        <translation>Halbschatten</translation>
    </message>
</context>
<context>
    <name>Orvana::HelpPanel</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>How to get correct Moon and Sun data about your location:</source>
        <translation>So erhalten Sie richtige Mond- und Sonnendaten für Ihren Ort:</translation>
    </message>
    <message>
        <source>1. Choose Time Zone (hint from the numbers under the map)</source>
        <translation>1. Zeitzone wählen (Hinweis: die Zahlen unter der Karte)</translation>
    </message>
    <message>
        <source>Examples: New York:-4, Great Britain:0 Moscow:+3, Japan:+9</source>
        <translation>Beispiele: New York:-4, Großbritannien:0, Moskau:+3, Japan:+9</translation>
    </message>
    <message>
        <source>2. Mark +0.5 h (+30 min) if you are in for example:</source>
        <translation>2. +0,5 h (+30 min) ankreuzen, wenn Sie zum Beispiel in</translation>
    </message>
    <message>
        <source>Middle Australia, India, Burma, Afghanistan or Venezuela</source>
        <translation>Zentralaustralien, Indien, Birma, Afghanistan oder Venezuela sind</translation>
    </message>
    <message>
        <source>3. Mark Summer Time (added 1 h) if daylight saving time</source>
        <translation>3. Sommerzeit ankreuzen (plus 1 h), wenn Sommerzeit gilt</translation>
    </message>
    <message>
        <source>4. Click on map where you are located</source>
        <translation>4. Auf der Karte dorthin klicken, wo Sie sich befinden</translation>
    </message>
    <message>
        <source>5. Look in map book or search the Internet and refine</source>
        <translation>5. Im Atlas oder im Internet nachsehen und dann</translation>
    </message>
    <message>
        <source>latitude and longitude to the left of the  map</source>
        <translation>Breite und Länge links neben der Karte verfeinern</translation>
    </message>
    <message>
        <source>6. Click on &quot;Save settings&quot;</source>
        <translation>6. Auf „Einstellungen speichern“ klicken</translation>
    </message>
    <message>
        <source>Button &quot;Change start of week&quot;:</source>
        <translation>Schaltfläche „Wochenbeginn ändern“:</translation>
    </message>
    <message>
        <source> A week starts with Sunday or Monday in different countries</source>
        <translation> Je nach Land beginnt die Woche am Sonntag oder am Montag</translation>
    </message>
    <message>
        <source>Mark &quot;Show Good Fish Days&quot;:</source>
        <translation>„Gute Angeltage zeigen“ ankreuzen:</translation>
    </message>
    <message>
        <source>Shows a Fish Calendar (good fish days are marked green)</source>
        <translation>Zeigt einen Angelkalender (gute Angeltage sind grün markiert)</translation>
    </message>
    <message>
        <source>Or tick &quot;System time zone&quot; instead of steps 1 to 3</source>
        <translation>Oder statt der Schritte 1 bis 3 „Systemzeitzone“ ankreuzen</translation>
    </message>
    <message>
        <source>Tick &quot;Precise times&quot; for the exact times of the local day</source>
        <translation>„Genaue Zeiten“ ankreuzen: die exakten Zeiten des Ortstags</translation>
    </message>
    <message>
        <source>Or FIND PLACE (Ctrl+F): type a city&apos;s name, press Enter</source>
        <translation>Oder ORT SUCHEN (Strg+F): Stadtnamen eingeben, Eingabetaste</translation>
    </message>
</context>
<context>
    <name>Orvana::PhaseNote</name>
    <message>
        <source>total lunar eclipse</source>
        <translation>totale Mondfinsternis</translation>
    </message>
    <message>
        <source>partial lunar eclipse</source>
        <translation>partielle Mondfinsternis</translation>
    </message>
    <message>
        <source>penumbral lunar eclipse</source>
        <translation>Halbschatten-Mondfinsternis</translation>
    </message>
    <message>
        <source>total solar eclipse</source>
        <translation>totale Sonnenfinsternis</translation>
    </message>
    <message>
        <source>annular solar eclipse</source>
        <translation>ringförmige Sonnenfinsternis</translation>
    </message>
    <message>
        <source>hybrid solar eclipse</source>
        <translation>hybride Sonnenfinsternis</translation>
    </message>
    <message>
        <source>partial solar eclipse</source>
        <translation>partielle Sonnenfinsternis</translation>
    </message>
</context>
<context>
    <name>Orvana::Pictures</name>
    <message>
        <source>Latitude</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Länge</translation>
    </message>
</context>
<context>
    <name>Orvana::TAlmanac</name>
    <message>
        <source>%1 d %2 h</source>
        <translation>%1 T %2 h</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>New moon</source>
        <translation>Neumond</translation>
    </message>
    <message>
        <source>First quarter</source>
        <translation>Erstes Viertel</translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation>Vollmond</translation>
    </message>
    <message>
        <source>Last quarter</source>
        <translation>Letztes Viertel</translation>
    </message>
    <message>
        <source>Orvana – Almanac</source>
        <translation>Orvana – Almanach</translation>
    </message>
    <message>
        <source>Almanac</source>
        <translation>Almanach</translation>
    </message>
    <message>
        <source>Almanac views</source>
        <translation>Almanach-Ansichten</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>The day&apos;s figures</source>
        <translation>Die Werte des Tages</translation>
    </message>
    <message>
        <source>&amp;Day</source>
        <translation>&amp;Tag</translation>
    </message>
    <message>
        <source>&amp;Month</source>
        <translation>&amp;Monat</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Einzelheiten</translation>
    </message>
    <message>
        <source>The year&apos;s sky events</source>
        <translation>Die Himmelsereignisse des Jahres</translation>
    </message>
    <message>
        <source>&amp;Year</source>
        <translation>&amp;Jahr</translation>
    </message>
    <message>
        <source>Times of the local day; the main window shows the classic method unless Precise times is ticked</source>
        <translation>Zeiten des Ortstags; das Hauptfenster zeigt das klassische Verfahren, solange „Genaue Zeiten“ nicht angekreuzt ist</translation>
    </message>
    <message>
        <source>Almanac actions</source>
        <translation>Almanach-Aktionen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken…</translation>
    </message>
    <message>
        <source>Save as P&amp;DF…</source>
        <translation>Als P&amp;DF speichern…</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportieren…</translation>
    </message>
    <message>
        <source>° N</source>
        <translation>° N</translation>
    </message>
    <message>
        <source>° S</source>
        <translation>° S</translation>
    </message>
    <message>
        <source>° E</source>
        <translation>° O</translation>
    </message>
    <message>
        <source>° W</source>
        <translation>° W</translation>
    </message>
    <message>
        <source>azimuth %1</source>
        <translation>Azimut %1</translation>
    </message>
    <message>
        <source>altitude %1</source>
        <translation>Höhe %1</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Sonnenaufgang</translation>
    </message>
    <message>
        <source>Solar noon</source>
        <translation>Sonnenkulmination</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Sonnenuntergang</translation>
    </message>
    <message>
        <source>the sun does not reach that depth or height</source>
        <translation>die Sonne erreicht diese Tiefe oder Höhe nicht</translation>
    </message>
    <message>
        <source>Astronomical dawn</source>
        <translation>Astronomische Morgendämmerung</translation>
    </message>
    <message>
        <source>Nautical dawn</source>
        <translation>Nautische Morgendämmerung</translation>
    </message>
    <message>
        <source>Civil dawn</source>
        <translation>Bürgerliche Morgendämmerung</translation>
    </message>
    <message>
        <source>Civil dusk</source>
        <translation>Bürgerliche Abenddämmerung</translation>
    </message>
    <message>
        <source>Nautical dusk</source>
        <translation>Nautische Abenddämmerung</translation>
    </message>
    <message>
        <source>Astronomical dusk</source>
        <translation>Astronomische Abenddämmerung</translation>
    </message>
    <message>
        <source>Day length</source>
        <translation>Tageslänge</translation>
    </message>
    <message>
        <source>none on this local day</source>
        <translation>keine an diesem Ortstag</translation>
    </message>
    <message>
        <source>Golden hours</source>
        <translation>Goldene Stunden</translation>
    </message>
    <message>
        <source>Blue hours</source>
        <translation>Blaue Stunden</translation>
    </message>
    <message>
        <source>Dark sky</source>
        <translation>Dunkler Himmel</translation>
    </message>
    <message>
        <source>Moonrise</source>
        <translation>Mondaufgang</translation>
    </message>
    <message>
        <source>Moon transit</source>
        <translation>Mondkulmination</translation>
    </message>
    <message>
        <source>Moonset</source>
        <translation>Monduntergang</translation>
    </message>
    <message>
        <source>Moon&apos;s lower transit</source>
        <translation>Untere Kulmination des Mondes</translation>
    </message>
    <message>
        <source>Moon now</source>
        <translation>Mond jetzt</translation>
    </message>
    <message>
        <source>altitude %1, azimuth %2, %3</source>
        <translation>Höhe %1, Azimut %2, %3</translation>
    </message>
    <message>
        <source>up</source>
        <translation>über dem Horizont</translation>
    </message>
    <message>
        <source>below the horizon</source>
        <translation>unter dem Horizont</translation>
    </message>
    <message>
        <source>Illuminated</source>
        <translation>Beleuchtet</translation>
    </message>
    <message>
        <source>Moon distance</source>
        <translation>Mondentfernung</translation>
    </message>
    <message>
        <source>Moon&apos;s age</source>
        <translation>Mondalter</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>%1 in %2, %3</source>
        <translation>%1 in %2, %3</translation>
    </message>
    <message>
        <source>%1, %2 km</source>
        <translation>%1, %2 km</translation>
    </message>
    <message>
        <source>Next perigee</source>
        <translation>Nächstes Perigäum</translation>
    </message>
    <message>
        <source>Next apogee</source>
        <translation>Nächstes Apogäum</translation>
    </message>
    <message>
        <source>Supermoon</source>
        <translation>Supermond</translation>
    </message>
    <message>
        <source>no full moon on this day</source>
        <translation>kein Vollmond an diesem Tag</translation>
    </message>
    <message>
        <source>supermoon (a full moon nearer than 360 000 km)</source>
        <translation>Supermond (ein Vollmond näher als 360 000 km)</translation>
    </message>
    <message>
        <source>no (the full moon is farther than 360 000 km)</source>
        <translation>nein (der Vollmond ist weiter als 360 000 km entfernt)</translation>
    </message>
    <message>
        <source>Solunar major periods</source>
        <translation>Solunare Hauptperioden</translation>
    </message>
    <message>
        <source>Solunar minor periods</source>
        <translation>Solunare Nebenperioden</translation>
    </message>
    <message>
        <source>Solunar rating</source>
        <translation>Solunar-Bewertung</translation>
    </message>
    <message>
        <source>%1 (%2); solunar tables are fishing and hunting tradition, not science</source>
        <translation>%1 (%2); Solunartabellen sind Angel- und Jagdtradition, keine Wissenschaft</translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation>%1 km</translation>
    </message>
    <message>
        <source>supermoon</source>
        <translation>Supermond</translation>
    </message>
    <message>
        <source>%1% lit</source>
        <translation>%1 % beleuchtet</translation>
    </message>
    <message>
        <source>moonrise %1</source>
        <translation>Mondaufgang %1</translation>
    </message>
    <message>
        <source>moonset %1</source>
        <translation>Monduntergang %1</translation>
    </message>
    <message>
        <source>solunar rating %1</source>
        <translation>Solunar-Bewertung %1</translation>
    </message>
    <message>
        <source>good fish day</source>
        <translation>guter Angeltag</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF file could not be written.</source>
        <translation>Die PDF-Datei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Month as iCalendar (*.ics)</source>
        <translation>Monat als iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>Month as CSV (*.csv)</source>
        <translation>Monat als CSV (*.csv)</translation>
    </message>
    <message>
        <source>Month as JSON (*.json)</source>
        <translation>Monat als JSON (*.json)</translation>
    </message>
    <message>
        <source>Year as iCalendar (*.ics)</source>
        <translation>Jahr als iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>Year as CSV (*.csv)</source>
        <translation>Jahr als CSV (*.csv)</translation>
    </message>
    <message>
        <source>Year as JSON (*.json)</source>
        <translation>Jahr als JSON (*.json)</translation>
    </message>
    <message>
        <source>Next new moon</source>
        <translation>Nächster Neumond</translation>
    </message>
    <message>
        <source>Next first quarter</source>
        <translation>Nächstes Erstes Viertel</translation>
    </message>
    <message>
        <source>Next full moon</source>
        <translation>Nächster Vollmond</translation>
    </message>
    <message>
        <source>Next last quarter</source>
        <translation>Nächstes Letztes Viertel</translation>
    </message>
    <message>
        <source>new moon</source>
        <translation>Neumond</translation>
    </message>
    <message>
        <source>waxing crescent</source>
        <translation>zunehmende Sichel</translation>
    </message>
    <message>
        <source>first quarter</source>
        <translation>erstes Viertel</translation>
    </message>
    <message>
        <source>waxing gibbous</source>
        <translation>zunehmender Dreiviertelmond</translation>
    </message>
    <message>
        <source>full moon</source>
        <translation>Vollmond</translation>
    </message>
    <message>
        <source>waning gibbous</source>
        <translation>abnehmender Dreiviertelmond</translation>
    </message>
    <message>
        <source>last quarter</source>
        <translation>letztes Viertel</translation>
    </message>
    <message>
        <source>waning crescent</source>
        <translation>abnehmende Sichel</translation>
    </message>
    <message>
        <source>good</source>
        <translation>gut</translation>
    </message>
    <message>
        <source>better</source>
        <translation>besser</translation>
    </message>
    <message>
        <source>best</source>
        <translation>am besten</translation>
    </message>
    <message>
        <source>average</source>
        <translation>durchschnittlich</translation>
    </message>
    <message>
        <source>not computed for this day</source>
        <translation>für diesen Tag nicht berechnet</translation>
    </message>
    <message>
        <source>the sun stays up all day</source>
        <translation>die Sonne bleibt den ganzen Tag über dem Horizont</translation>
    </message>
    <message>
        <source>the moon stays up all day</source>
        <translation>der Mond bleibt den ganzen Tag über dem Horizont</translation>
    </message>
    <message>
        <source>the sun stays below the horizon all day</source>
        <translation>die Sonne bleibt den ganzen Tag unter dem Horizont</translation>
    </message>
    <message>
        <source>the moon stays below the horizon all day</source>
        <translation>der Mond bleibt den ganzen Tag unter dem Horizont</translation>
    </message>
    <message>
        <source>Perigee</source>
        <translation>Perigäum</translation>
    </message>
    <message>
        <source>Apogee</source>
        <translation>Apogäum</translation>
    </message>
    <message>
        <source>March equinox</source>
        <translation>Märzäquinoktium</translation>
    </message>
    <message>
        <source>June solstice</source>
        <translation>Junisonnenwende</translation>
    </message>
    <message>
        <source>September equinox</source>
        <translation>Septemberäquinoktium</translation>
    </message>
    <message>
        <source>December solstice</source>
        <translation>Dezembersonnenwende</translation>
    </message>
    <message>
        <source>Lunar eclipse</source>
        <translation>Mondfinsternis</translation>
    </message>
    <message>
        <source>Solar eclipse</source>
        <translation>Sonnenfinsternis</translation>
    </message>
    <message>
        <source>seen here</source>
        <translation>hier zu sehen</translation>
    </message>
    <message>
        <source>not seen here</source>
        <translation>hier nicht zu sehen</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Greatest eclipse</source>
        <translation>Größte Verfinsterung</translation>
    </message>
    <message>
        <source>%1, umbral magnitude %2</source>
        <translation>%1, Kernschattengröße %2</translation>
    </message>
    <message>
        <source>%1, at %2</source>
        <translation>%1, bei %2</translation>
    </message>
    <message>
        <source>%1, magnitude %2</source>
        <translation>%1, Größe %2</translation>
    </message>
    <message>
        <source>Seen here</source>
        <translation>Hier zu sehen</translation>
    </message>
    <message>
        <source>Local circumstances</source>
        <translation>Örtliche Umstände</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no (the moon is below the horizon)</source>
        <translation>nein (der Mond steht unter dem Horizont)</translation>
    </message>
    <message>
        <source>the moon at %1 at the greatest eclipse</source>
        <translation>der Mond bei %1 zur größten Verfinsterung</translation>
    </message>
    <message>
        <source>in the penumbra from %1 to %2</source>
        <translation>im Halbschatten von %1 bis %2</translation>
    </message>
    <message>
        <source>in the umbra from %1 to %2</source>
        <translation>im Kernschatten von %1 bis %2</translation>
    </message>
    <message>
        <source>total from %1 to %2</source>
        <translation>total von %1 bis %2</translation>
    </message>
    <message>
        <source>no (the moon&apos;s shadow misses this place)</source>
        <translation>nein (der Mondschatten verfehlt diesen Ort)</translation>
    </message>
    <message>
        <source>no (the sun is down)</source>
        <translation>nein (die Sonne ist untergegangen)</translation>
    </message>
    <message>
        <source>%1 here, %2 % of the sun&apos;s area covered; from %3 to %4, greatest at %5 with the sun at %6</source>
        <translation>hier %1, %2 % der Sonnenfläche bedeckt; von %3 bis %4, am größten um %5 bei einer Sonnenhöhe von %6</translation>
    </message>
    <message>
        <source>the central phase from %1 to %2</source>
        <translation>die zentrale Phase von %1 bis %2</translation>
    </message>
    <message>
        <source>Eclipse</source>
        <translation>Finsternis</translation>
    </message>
    <message>
        <source>The year&apos;s eclipses</source>
        <translation>Die Finsternisse des Jahres</translation>
    </message>
</context>
<context>
    <name>Orvana::TAlmanacChart</name>
    <message>
        <source>Day chart</source>
        <translation>Tagesdiagramm</translation>
    </message>
    <message>
        <source>The sun&apos;s and the moon&apos;s heights above the horizon through the local day</source>
        <translation>Die Höhe von Sonne und Mond über dem Horizont im Lauf des Ortstags</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Sonne</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Mond</translation>
    </message>
</context>
<context>
    <name>Orvana::TAlmanacMonth</name>
    <message>
        <source>Moon calendar</source>
        <translation>Mondkalender</translation>
    </message>
</context>
<context>
    <name>Orvana::TForm1</name>
    <message>
        <source>An error occurred while loading preferences</source>
        <translation>Beim Laden der Einstellungen ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Einstellungen gespeichert</translation>
    </message>
    <message>
        <source>An error occurred during saving settings</source>
        <translation>Beim Speichern der Einstellungen ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Unknown error during start-up</source>
        <translation>Unbekannter Fehler beim Programmstart</translation>
    </message>
    <message>
        <source>Day error, please choose day manually</source>
        <translation>Fehler beim Tag, bitte den Tag von Hand wählen</translation>
    </message>
    <message>
        <source>+/- 1 day</source>
        <translation>+/- 1 Tag</translation>
    </message>
    <message>
        <source>New Moon:</source>
        <translation>Neumond:</translation>
    </message>
    <message>
        <source>First Quarter:</source>
        <translation>Erstes Viertel:</translation>
    </message>
    <message>
        <source>Full Moon:</source>
        <translation>Vollmond:</translation>
    </message>
    <message>
        <source>Last Quarter:</source>
        <translation>Letztes Viertel:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Jahr:</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Monat:</translation>
    </message>
    <message>
        <source>Show Good Fish Days</source>
        <translation>Gute Angeltage zeigen</translation>
    </message>
    <message>
        <source>near %1, %2</source>
        <translation>bei %1, %2</translation>
    </message>
    <message>
        <source>FIND PLACE</source>
        <translation>ORT SUCHEN</translation>
    </message>
    <message>
        <source>no place data: install libgeonames0</source>
        <translation>keine Ortsdaten: bitte libgeonames0 installieren</translation>
    </message>
    <message>
        <source>Find a place by its name (Ctrl+F)</source>
        <translation>Einen Ort nach seinem Namen suchen (Strg+F)</translation>
    </message>
    <message>
        <source>Places</source>
        <translation>Orte</translation>
    </message>
    <message>
        <source>Named time zone</source>
        <translation>Zeitzone des Orts</translation>
    </message>
    <message>
        <source>New moon</source>
        <translation>Neumond</translation>
    </message>
    <message>
        <source>First quarter</source>
        <translation>Erstes Viertel</translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation>Vollmond</translation>
    </message>
    <message>
        <source>Last quarter</source>
        <translation>Letztes Viertel</translation>
    </message>
    <message>
        <source>No new moon this month</source>
        <translation>Kein Neumond in diesem Monat</translation>
    </message>
    <message>
        <source>No first quarter this month</source>
        <translation>Kein Erstes Viertel in diesem Monat</translation>
    </message>
    <message>
        <source>No full moon this month</source>
        <translation>Kein Vollmond in diesem Monat</translation>
    </message>
    <message>
        <source>No last quarter this month</source>
        <translation>Kein Letztes Viertel in diesem Monat</translation>
    </message>
    <message>
        <source>No sun figures for this place</source>
        <translation>Keine Sonnendaten für diesen Ort</translation>
    </message>
    <message>
        <source>No moon figures for this place</source>
        <translation>Keine Monddaten für diesen Ort</translation>
    </message>
    <message>
        <source>The sun is up all day</source>
        <translation>Die Sonne steht den ganzen Tag über dem Horizont</translation>
    </message>
    <message>
        <source>The moon is up all day</source>
        <translation>Der Mond steht den ganzen Tag über dem Horizont</translation>
    </message>
    <message>
        <source>The sun is below the horizon all day</source>
        <translation>Die Sonne bleibt den ganzen Tag unter dem Horizont</translation>
    </message>
    <message>
        <source>The moon is below the horizon all day</source>
        <translation>Der Mond bleibt den ganzen Tag unter dem Horizont</translation>
    </message>
    <message>
        <source>No sunrise on this day</source>
        <translation>Kein Sonnenaufgang an diesem Tag</translation>
    </message>
    <message>
        <source>No moonrise on this day</source>
        <translation>Kein Mondaufgang an diesem Tag</translation>
    </message>
    <message>
        <source>No sun transit on this day</source>
        <translation>Keine Kulmination der Sonne an diesem Tag</translation>
    </message>
    <message>
        <source>No moon transit on this day</source>
        <translation>Keine Kulmination des Mondes an diesem Tag</translation>
    </message>
    <message>
        <source>No sunset on this day</source>
        <translation>Kein Sonnenuntergang an diesem Tag</translation>
    </message>
    <message>
        <source>No moonset on this day</source>
        <translation>Kein Monduntergang an diesem Tag</translation>
    </message>
    <message>
        <source>Precise times</source>
        <translation>Genaue Zeiten</translation>
    </message>
    <message>
        <source>System time zone</source>
        <translation>Systemzeitzone</translation>
    </message>
    <message>
        <source>Moon age: %1 days since new moon</source>
        <translation>Mondalter: %1 Tage seit Neumond</translation>
    </message>
    <message>
        <source>Show Lat. / Long.</source>
        <translation>Breite / Länge zeigen</translation>
    </message>
    <message>
        <source>Decimal Degrees</source>
        <translation>Dezimalgrad</translation>
    </message>
    <message>
        <source>Degrees, Minutes</source>
        <translation>Grad, Minuten</translation>
    </message>
    <message>
        <source>Start Program Minimized</source>
        <translation>Programm minimiert starten</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>BEENDEN</translation>
    </message>
    <message>
        <source>SAVE SETTINGS</source>
        <translation>EINSTELLUNGEN SPEICHERN</translation>
    </message>
    <message>
        <source>CHANGE START
OF WEEK</source>
        <translation>WOCHENBEGINN
ÄNDERN</translation>
    </message>
    <message>
        <source>HELP (on / off)</source>
        <translation>HILFE (ein / aus)</translation>
    </message>
    <message>
        <source>Home page:</source>
        <translation>Startseite:</translation>
    </message>
    <message>
        <source>Mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>blank message</source>
        <translation>leere Nachricht</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>Minimiert starten</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Time Zone:</source>
        <translation>Zeitzone:</translation>
    </message>
    <message>
        <source>+0.5h (+30 min)</source>
        <translation>+0,5 h (+30 min)</translation>
    </message>
    <message>
        <source>Summer Time</source>
        <translation>Sommerzeit</translation>
    </message>
    <message>
        <source>Moon Rise:</source>
        <translation>Mondaufgang:</translation>
    </message>
    <message>
        <source>Moon Transit:</source>
        <translation>Mondkulmination:</translation>
    </message>
    <message>
        <source>Moon Set:</source>
        <translation>Monduntergang:</translation>
    </message>
    <message>
        <source>Moon Phase:</source>
        <translation>Mondphase:</translation>
    </message>
    <message>
        <source>Moon Distance:</source>
        <translation>Mondentfernung:</translation>
    </message>
    <message>
        <source>Sun Rise:</source>
        <translation>Sonnenaufgang:</translation>
    </message>
    <message>
        <source>Sun Transit:</source>
        <translation>Sonnenkulmination:</translation>
    </message>
    <message>
        <source>Sun Set:</source>
        <translation>Sonnenuntergang:</translation>
    </message>
    <message>
        <source>new moon</source>
        <translation>Neumond</translation>
    </message>
    <message>
        <source>waxing crescent</source>
        <translation>zunehmende Sichel</translation>
    </message>
    <message>
        <source>first quarter</source>
        <translation>erstes Viertel</translation>
    </message>
    <message>
        <source>waxing gibbous</source>
        <translation>zunehmender Dreiviertelmond</translation>
    </message>
    <message>
        <source>full moon</source>
        <translation>Vollmond</translation>
    </message>
    <message>
        <source>waning gibbous</source>
        <translation>abnehmender Dreiviertelmond</translation>
    </message>
    <message>
        <source>last quarter</source>
        <translation>letztes Viertel</translation>
    </message>
    <message>
        <source>waning crescent</source>
        <translation>abnehmende Sichel</translation>
    </message>
    <message>
        <source>%1 miles</source>
        <translation>%1 Meilen</translation>
    </message>
    <message>
        <source>The day shown comes from the mean lunation, hence &quot;+/- 1 day&quot;; tick Precise times for the true phase&apos;s local day.</source>
        <translation>Der gezeigte Tag stammt aus der mittleren Lunation, daher „+/- 1 Tag“; „Genaue Zeiten“ ankreuzen für den Ortstag der wahren Phase.</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no twilight on this day</comment>
        <translation>keine</translation>
    </message>
    <message>
        <source>Azimuth: %1</source>
        <translation>Azimut: %1</translation>
    </message>
    <message>
        <source>Civil twilight: %1</source>
        <translation>Bürgerliche Dämmerung: %1</translation>
    </message>
    <message>
        <source>Nautical twilight: %1</source>
        <translation>Nautische Dämmerung: %1</translation>
    </message>
    <message>
        <source>Astronomical twilight: %1</source>
        <translation>Astronomische Dämmerung: %1</translation>
    </message>
    <message>
        <source>Day length: %1</source>
        <translation>Tageslänge: %1</translation>
    </message>
    <message>
        <source>average</source>
        <translation>durchschnittlich</translation>
    </message>
    <message>
        <source>good</source>
        <translation>gut</translation>
    </message>
    <message>
        <source>better</source>
        <translation>besser</translation>
    </message>
    <message>
        <source>best</source>
        <translation>am besten</translation>
    </message>
    <message>
        <source>Moon: %1</source>
        <translation>Mond: %1</translation>
    </message>
    <message>
        <source>Phase: %1</source>
        <translation>Phase: %1</translation>
    </message>
    <message>
        <source>Moon: %1, %2 %</source>
        <translation>Mond: %1, %2 %</translation>
    </message>
    <message>
        <source>Next full moon: %1</source>
        <translation>Nächster Vollmond: %1</translation>
    </message>
    <message>
        <source>Next perigee: %1, %2 km</source>
        <translation>Nächstes Perigäum: %1, %2 km</translation>
    </message>
    <message>
        <source>Next apogee: %1, %2 km</source>
        <translation>Nächstes Apogäum: %1, %2 km</translation>
    </message>
    <message>
        <source>Supermoon (a full moon nearer than 360000 km)</source>
        <translation>Supermond (ein Vollmond näher als 360000 km)</translation>
    </message>
    <message>
        <source>Solunar rating: %1 (%2)
Major periods: %3
Minor periods: %4
Solunar tables are fishing and hunting tradition, not science.</source>
        <translation>Solunar-Bewertung: %1 (%2)
Hauptperioden: %3
Nebenperioden: %4
Solunartabellen sind Angel- und Jagdtradition, keine Wissenschaft.</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation>Mit dem Desktop starten</translation>
    </message>
    <message>
        <source>Notify me</source>
        <translation>Benachrichtigen</translation>
    </message>
    <message>
        <source>Moon phases</source>
        <translation>Mondphasen</translation>
    </message>
    <message>
        <source>Eclipses</source>
        <translation>Finsternisse</translation>
    </message>
    <message>
        <source>Supermoons</source>
        <translation>Supermonde</translation>
    </message>
    <message>
        <source>No moonrise in this day&apos;s computation; tick Precise times for the events of the local day</source>
        <translation>Kein Mondaufgang in der Rechnung dieses Tages; „Genaue Zeiten“ ankreuzen für die Ereignisse des Ortstags</translation>
    </message>
    <message>
        <source>No moon transit in this day&apos;s computation; tick Precise times for the events of the local day</source>
        <translation>Keine Mondkulmination in der Rechnung dieses Tages; „Genaue Zeiten“ ankreuzen für die Ereignisse des Ortstags</translation>
    </message>
    <message>
        <source>No moonset in this day&apos;s computation; tick Precise times for the events of the local day</source>
        <translation>Kein Monduntergang in der Rechnung dieses Tages; „Genaue Zeiten“ ankreuzen für die Ereignisse des Ortstags</translation>
    </message>
    <message>
        <source>No sunrise in this day&apos;s computation; tick Precise times for the events of the local day</source>
        <translation>Kein Sonnenaufgang in der Rechnung dieses Tages; „Genaue Zeiten“ ankreuzen für die Ereignisse des Ortstags</translation>
    </message>
    <message>
        <source>No sun transit in this day&apos;s computation; tick Precise times for the events of the local day</source>
        <translation>Keine Sonnenkulmination in der Rechnung dieses Tages; „Genaue Zeiten“ ankreuzen für die Ereignisse des Ortstags</translation>
    </message>
    <message>
        <source>No sunset in this day&apos;s computation; tick Precise times for the events of the local day</source>
        <translation>Kein Sonnenuntergang in der Rechnung dieses Tages; „Genaue Zeiten“ ankreuzen für die Ereignisse des Ortstags</translation>
    </message>
    <message>
        <source>, seen here</source>
        <translation>, hier sichtbar</translation>
    </message>
    <message>
        <source>, seen here: %1</source>
        <translation>, hier sichtbar: %1</translation>
    </message>
    <message>
        <source>supermoon, %1 km</source>
        <translation>Supermond, %1 km</translation>
    </message>
    <message>
        <source>Almanac…</source>
        <translation>Almanach…</translation>
    </message>
    <message>
        <source>ALMANAC</source>
        <translation>ALMANACH</translation>
    </message>
    <message>
        <source>The day, the month and the year at a glance (Ctrl+M)</source>
        <translation>Der Tag, der Monat und das Jahr auf einen Blick (Strg+M)</translation>
    </message>
</context>
<context>
    <name>Orvana::TNoticeWatch</name>
    <message>
        <source>New moon</source>
        <translation>Neumond</translation>
    </message>
    <message>
        <source>First quarter</source>
        <translation>Erstes Viertel</translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation>Vollmond</translation>
    </message>
    <message>
        <source>Last quarter</source>
        <translation>Letztes Viertel</translation>
    </message>
    <message>
        <source>Eclipse tomorrow</source>
        <translation>Finsternis morgen</translation>
    </message>
    <message>
        <source>Eclipse begins</source>
        <translation>Finsternis beginnt</translation>
    </message>
    <message>
        <source>Supermoon</source>
        <translation>Supermond</translation>
    </message>
    <message>
        <source>Solar eclipse tomorrow</source>
        <translation>Sonnenfinsternis morgen</translation>
    </message>
    <message>
        <source>Lunar eclipse tomorrow</source>
        <translation>Mondfinsternis morgen</translation>
    </message>
    <message>
        <source>Solar eclipse begins</source>
        <translation>Sonnenfinsternis beginnt</translation>
    </message>
    <message>
        <source>Lunar eclipse begins</source>
        <translation>Mondfinsternis beginnt</translation>
    </message>
    <message>
        <source>%1, moon %2 % lit</source>
        <translation>%1, Mond zu %2 % beleuchtet</translation>
    </message>
</context>
<context>
    <name>Orvana::TPlaceSearchBox</name>
    <message>
        <source>Find place</source>
        <translation>Ort suchen</translation>
    </message>
    <message>
        <source>City name, e.g. Tromsø or Sydney, Canada</source>
        <translation>Stadtname, z. B. Tromsø oder Sydney, Canada</translation>
    </message>
    <message>
        <source>City name</source>
        <translation>Stadtname</translation>
    </message>
    <message>
        <source>Matching places</source>
        <translation>Passende Orte</translation>
    </message>
    <message>
        <source>City data: GeoNames (CC BY 4.0)</source>
        <translation>Städtedaten: GeoNames (CC BY 4.0)</translation>
    </message>
</context>
<context>
    <name>Orvana::TUrlLabel</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>Orvana::ZoneList</name>
    <message>
        <source>-12 Pacific Ocean nations </source>
        <translation>-12 Pazifikstaaten </translation>
    </message>
    <message>
        <source>-11 Pacific Ocean nations </source>
        <translation>-11 Pazifikstaaten </translation>
    </message>
    <message>
        <source>-10 Hawaii </source>
        <translation>-10 Hawaii </translation>
    </message>
    <message>
        <source>-9  Alaska, Yukon </source>
        <translation>-9  Alaska, Yukon </translation>
    </message>
    <message>
        <source>-8  PST, Pacific USA, British Columbia </source>
        <translation>-8  PST, Pazifikküste der USA, British Columbia </translation>
    </message>
    <message>
        <source>-7  MST, Mountain USA, Alberta </source>
        <translation>-7  MST, Rocky Mountains (USA), Alberta </translation>
    </message>
    <message>
        <source>-6  CST, Central USA, Saskat., Manitoba, Central America </source>
        <translation>-6  CST, Zentrale USA, Saskat., Manitoba, Mittelamerika </translation>
    </message>
    <message>
        <source>-5  EST, Eastern USA, Ontario, Quebec </source>
        <translation>-5  EST, Osten der USA, Ontario, Quebec </translation>
    </message>
    <message>
        <source>-4  Labrador, New Brunswick, Nova Scotia </source>
        <translation>-4  Labrador, New Brunswick, Nova Scotia </translation>
    </message>
    <message>
        <source>-3  Greenland </source>
        <translation>-3  Grönland </translation>
    </message>
    <message>
        <source>-2  Cape Verde </source>
        <translation>-2  Kap Verde </translation>
    </message>
    <message>
        <source>-1  Atlantic Ocean </source>
        <translation>-1  Atlantischer Ozean </translation>
    </message>
    <message>
        <source>0   UTC, Britain, Ireland, Portugal, Western Africa </source>
        <translation>0   UTC, Großbritannien, Irland, Portugal, Westafrika </translation>
    </message>
    <message>
        <source>+1  CET, Western Europe, Algeria, Nigeria, Angola </source>
        <translation>+1  MEZ, Westeuropa, Algerien, Nigeria, Angola </translation>
    </message>
    <message>
        <source>+2  Eastern Europe, Balkans, Libya, Egypt, South Africa </source>
        <translation>+2  Osteuropa, Balkan, Libyen, Ägypten, Südafrika </translation>
    </message>
    <message>
        <source>+3  Moscow, Eastern Africa, Ethiopia, Kenya, Tanzania </source>
        <translation>+3  Moskau, Ostafrika, Äthiopien, Kenia, Tansania </translation>
    </message>
    <message>
        <source>+4  Samara (Russia) </source>
        <translation>+4  Samara (Russland) </translation>
    </message>
    <message>
        <source>+5  Yekaterinburg (Russia) </source>
        <translation>+5  Jekaterinburg (Russland) </translation>
    </message>
    <message>
        <source>+6  Omsk (Russia), Bangladesh </source>
        <translation>+6  Omsk (Russland), Bangladesch </translation>
    </message>
    <message>
        <source>+7  Krasnoyarsk (Russia), Western Indonesia </source>
        <translation>+7  Krasnojarsk (Russland), Westindonesien </translation>
    </message>
    <message>
        <source>+8  China, Hong Kong, Irkutsk (Russia), Philippines, Central Indonesia, Western Australia </source>
        <translation>+8  China, Hongkong, Irkutsk (Russland), Philippinen, Zentralindonesien, Westaustralien </translation>
    </message>
    <message>
        <source>+9  Korea, Japan, Eastern Indonesia, Yakutsk (Russia)</source>
        <translation>+9  Korea, Japan, Ostindonesien, Jakutsk (Russland)</translation>
    </message>
    <message>
        <source>+10 Papua New Guinea, Eastern Australia, Vladivostok (Russia), </source>
        <translation>+10 Papua-Neuguinea, Ostaustralien, Wladiwostok (Russland), </translation>
    </message>
    <message>
        <source>+11 Magadan (Russia) </source>
        <translation>+11 Magadan (Russland) </translation>
    </message>
    <message>
        <source>+12 Kamchatka (Russia), Fiji, New Zealand </source>
        <translation>+12 Kamtschatka (Russland), Fidschi, Neuseeland </translation>
    </message>
</context>
</TS>
