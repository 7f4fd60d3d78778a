<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE" sourcelanguage="en">
<context>
    <name>Orvana::Accessibility</name>
    <message>
        <source>Year</source>
        <translation>År</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Månad</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Tidszon</translation>
    </message>
    <message>
        <source>Latitude degrees</source>
        <translation>Latitud, grader</translation>
    </message>
    <message>
        <source>Latitude hundredths of a degree</source>
        <translation>Latitud, hundradels grader</translation>
    </message>
    <message>
        <source>Latitude minutes</source>
        <translation>Latitud, bågminuter</translation>
    </message>
    <message>
        <source>Longitude degrees</source>
        <translation>Longitud, grader</translation>
    </message>
    <message>
        <source>Longitude hundredths of a degree</source>
        <translation>Longitud, hundradels grader</translation>
    </message>
    <message>
        <source>Longitude minutes</source>
        <translation>Longitud, bågminuter</translation>
    </message>
    <message>
        <source>World map: click to choose the place</source>
        <translation>Världskarta: klicka för att välja plats</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>AVSLUTA</translation>
    </message>
    <message>
        <source>SAVE SETTINGS</source>
        <translation>SPARA INSTÄLLNINGAR</translation>
    </message>
    <message>
        <source>CHANGE START OF WEEK</source>
        <translation>ÄNDRA VECKOSTART</translation>
    </message>
    <message>
        <source>HELP</source>
        <translation>HJÄLP</translation>
    </message>
    <message>
        <source>FIND PLACE</source>
        <translation>SÖK PLATS</translation>
    </message>
    <message>
        <source>ALMANAC</source>
        <translation>ALMANACKA</translation>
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
        <translation>SSV</translation>
    </message>
    <message>
        <source>SW</source>
        <translation>SV</translation>
    </message>
    <message>
        <source>WSW</source>
        <translation>VSV</translation>
    </message>
    <message>
        <source>W</source>
        <translation>V</translation>
    </message>
    <message>
        <source>WNW</source>
        <translation>VNV</translation>
    </message>
    <message>
        <source>NW</source>
        <translation>NV</translation>
    </message>
    <message>
        <source>NNW</source>
        <translation>NNV</translation>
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
        <translation>ringformig</translation>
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
        <translation>halvskugga</translation>
    </message>
</context>
<context>
    <name>Orvana::HelpPanel</name>
    <message>
        <source>Help</source>
        <translation>Hjälp</translation>
    </message>
    <message>
        <source>How to get correct Moon and Sun data about your location:</source>
        <translation>Så får du rätt mån- och soldata för din plats:</translation>
    </message>
    <message>
        <source>1. Choose Time Zone (hint from the numbers under the map)</source>
        <translation>1. Välj tidszon (ledtråd: siffrorna under kartan)</translation>
    </message>
    <message>
        <source>Examples: New York:-4, Great Britain:0 Moscow:+3, Japan:+9</source>
        <translation>Exempel: New York:-4, Storbritannien:0, Moskva:+3, Japan:+9</translation>
    </message>
    <message>
        <source>2. Mark +0.5 h (+30 min) if you are in for example:</source>
        <translation>2. Markera +0,5 h (+30 min) om du till exempel är i:</translation>
    </message>
    <message>
        <source>Middle Australia, India, Burma, Afghanistan or Venezuela</source>
        <translation>Mellersta Australien, Indien, Burma, Afghanistan eller Venezuela</translation>
    </message>
    <message>
        <source>3. Mark Summer Time (added 1 h) if daylight saving time</source>
        <translation>3. Markera Sommartid (1 h läggs till) om sommartid gäller</translation>
    </message>
    <message>
        <source>4. Click on map where you are located</source>
        <translation>4. Klicka på kartan där du befinner dig</translation>
    </message>
    <message>
        <source>5. Look in map book or search the Internet and refine</source>
        <translation>5. Slå upp i en kartbok eller på internet och justera</translation>
    </message>
    <message>
        <source>latitude and longitude to the left of the  map</source>
        <translation>latitud och longitud till vänster om kartan</translation>
    </message>
    <message>
        <source>6. Click on &quot;Save settings&quot;</source>
        <translation>6. Klicka på ”Spara inställningar”</translation>
    </message>
    <message>
        <source>Button &quot;Change start of week&quot;:</source>
        <translation>Knappen ”Ändra veckostart”:</translation>
    </message>
    <message>
        <source> A week starts with Sunday or Monday in different countries</source>
        <translation> Veckan börjar med söndag eller måndag i olika länder</translation>
    </message>
    <message>
        <source>Mark &quot;Show Good Fish Days&quot;:</source>
        <translation>Markera ”Visa bra fiskedagar”:</translation>
    </message>
    <message>
        <source>Shows a Fish Calendar (good fish days are marked green)</source>
        <translation>Visar en fiskekalender (bra fiskedagar är markerade i grönt)</translation>
    </message>
    <message>
        <source>Or tick &quot;System time zone&quot; instead of steps 1 to 3</source>
        <translation>Eller markera ”Systemets tidszon” i stället för steg 1 till 3</translation>
    </message>
    <message>
        <source>Tick &quot;Precise times&quot; for the exact times of the local day</source>
        <translation>Markera ”Exakta tider” för det lokala dygnets exakta tider</translation>
    </message>
    <message>
        <source>Or FIND PLACE (Ctrl+F): type a city&apos;s name, press Enter</source>
        <translation>Eller SÖK PLATS (Ctrl+F): skriv en stads namn, tryck Enter</translation>
    </message>
</context>
<context>
    <name>Orvana::PhaseNote</name>
    <message>
        <source>total lunar eclipse</source>
        <translation>total månförmörkelse</translation>
    </message>
    <message>
        <source>partial lunar eclipse</source>
        <translation>partiell månförmörkelse</translation>
    </message>
    <message>
        <source>penumbral lunar eclipse</source>
        <translation>halvskuggeförmörkelse av månen</translation>
    </message>
    <message>
        <source>total solar eclipse</source>
        <translation>total solförmörkelse</translation>
    </message>
    <message>
        <source>annular solar eclipse</source>
        <translation>ringformig solförmörkelse</translation>
    </message>
    <message>
        <source>hybrid solar eclipse</source>
        <translation>hybrid solförmörkelse</translation>
    </message>
    <message>
        <source>partial solar eclipse</source>
        <translation>partiell solförmörkelse</translation>
    </message>
</context>
<context>
    <name>Orvana::Pictures</name>
    <message>
        <source>Latitude</source>
        <translation>Latitud</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitud</translation>
    </message>
</context>
<context>
    <name>Orvana::TAlmanac</name>
    <message>
        <source>%1 d %2 h</source>
        <translation>%1 d %2 h</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>New moon</source>
        <translation>Nymåne</translation>
    </message>
    <message>
        <source>First quarter</source>
        <translation>Första kvarteret</translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation>Fullmåne</translation>
    </message>
    <message>
        <source>Last quarter</source>
        <translation>Sista kvarteret</translation>
    </message>
    <message>
        <source>Orvana – Almanac</source>
        <translation>Orvana – Almanacka</translation>
    </message>
    <message>
        <source>Almanac</source>
        <translation>Almanacka</translation>
    </message>
    <message>
        <source>Almanac views</source>
        <translation>Almanackans vyer</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Storhet</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Värde</translation>
    </message>
    <message>
        <source>The day&apos;s figures</source>
        <translation>Dagens värden</translation>
    </message>
    <message>
        <source>&amp;Day</source>
        <translation>&amp;Dag</translation>
    </message>
    <message>
        <source>&amp;Month</source>
        <translation>&amp;Månad</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Händelse</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detaljer</translation>
    </message>
    <message>
        <source>The year&apos;s sky events</source>
        <translation>Årets himlahändelser</translation>
    </message>
    <message>
        <source>&amp;Year</source>
        <translation>&amp;År</translation>
    </message>
    <message>
        <source>Times of the local day; the main window shows the classic method unless Precise times is ticked</source>
        <translation>Tider för det lokala dygnet; huvudfönstret visar den klassiska metoden om inte ”Exakta tider” är markerat</translation>
    </message>
    <message>
        <source>Almanac actions</source>
        <translation>Almanackans åtgärder</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiera</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>Skriv &amp;ut…</translation>
    </message>
    <message>
        <source>Save as P&amp;DF…</source>
        <translation>Spara som P&amp;DF…</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportera…</translation>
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
        <translation>° V</translation>
    </message>
    <message>
        <source>azimuth %1</source>
        <translation>azimut %1</translation>
    </message>
    <message>
        <source>altitude %1</source>
        <translation>höjd %1</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Soluppgång</translation>
    </message>
    <message>
        <source>Solar noon</source>
        <translation>Solkulmination</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Solnedgång</translation>
    </message>
    <message>
        <source>the sun does not reach that depth or height</source>
        <translation>solen når inte det djupet eller den höjden</translation>
    </message>
    <message>
        <source>Astronomical dawn</source>
        <translation>Astronomisk gryning</translation>
    </message>
    <message>
        <source>Nautical dawn</source>
        <translation>Nautisk gryning</translation>
    </message>
    <message>
        <source>Civil dawn</source>
        <translation>Borgerlig gryning</translation>
    </message>
    <message>
        <source>Civil dusk</source>
        <translation>Borgerlig skymning</translation>
    </message>
    <message>
        <source>Nautical dusk</source>
        <translation>Nautisk skymning</translation>
    </message>
    <message>
        <source>Astronomical dusk</source>
        <translation>Astronomisk skymning</translation>
    </message>
    <message>
        <source>Day length</source>
        <translation>Dagslängd</translation>
    </message>
    <message>
        <source>none on this local day</source>
        <translation>ingen under detta lokala dygn</translation>
    </message>
    <message>
        <source>Golden hours</source>
        <translation>Gyllene timmar</translation>
    </message>
    <message>
        <source>Blue hours</source>
        <translation>Blå timmar</translation>
    </message>
    <message>
        <source>Dark sky</source>
        <translation>Mörk himmel</translation>
    </message>
    <message>
        <source>Moonrise</source>
        <translation>Månuppgång</translation>
    </message>
    <message>
        <source>Moon transit</source>
        <translation>Månkulmination</translation>
    </message>
    <message>
        <source>Moonset</source>
        <translation>Månnedgång</translation>
    </message>
    <message>
        <source>Moon&apos;s lower transit</source>
        <translation>Månens undre kulmination</translation>
    </message>
    <message>
        <source>Moon now</source>
        <translation>Månen nu</translation>
    </message>
    <message>
        <source>altitude %1, azimuth %2, %3</source>
        <translation>höjd %1, azimut %2, %3</translation>
    </message>
    <message>
        <source>up</source>
        <translation>uppe</translation>
    </message>
    <message>
        <source>below the horizon</source>
        <translation>under horisonten</translation>
    </message>
    <message>
        <source>Illuminated</source>
        <translation>Belyst</translation>
    </message>
    <message>
        <source>Moon distance</source>
        <translation>Månens avstånd</translation>
    </message>
    <message>
        <source>Moon&apos;s age</source>
        <translation>Månens ålder</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 dygn</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fas</translation>
    </message>
    <message>
        <source>%1 in %2, %3</source>
        <translation>%1 om %2, %3</translation>
    </message>
    <message>
        <source>%1, %2 km</source>
        <translation>%1, %2 km</translation>
    </message>
    <message>
        <source>Next perigee</source>
        <translation>Nästa perigeum</translation>
    </message>
    <message>
        <source>Next apogee</source>
        <translation>Nästa apogeum</translation>
    </message>
    <message>
        <source>Supermoon</source>
        <translation>Supermåne</translation>
    </message>
    <message>
        <source>no full moon on this day</source>
        <translation>ingen fullmåne denna dag</translation>
    </message>
    <message>
        <source>supermoon (a full moon nearer than 360 000 km)</source>
        <translation>supermåne (en fullmåne närmare än 360 000 km)</translation>
    </message>
    <message>
        <source>no (the full moon is farther than 360 000 km)</source>
        <translation>nej (fullmånen är längre bort än 360 000 km)</translation>
    </message>
    <message>
        <source>Solunar major periods</source>
        <translation>Solunara huvudperioder</translation>
    </message>
    <message>
        <source>Solunar minor periods</source>
        <translation>Solunara biperioder</translation>
    </message>
    <message>
        <source>Solunar rating</source>
        <translation>Solunarbetyg</translation>
    </message>
    <message>
        <source>%1 (%2); solunar tables are fishing and hunting tradition, not science</source>
        <translation>%1 (%2); solunartabeller är fiske- och jakttradition, inte vetenskap</translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation>%1 km</translation>
    </message>
    <message>
        <source>supermoon</source>
        <translation>supermåne</translation>
    </message>
    <message>
        <source>%1% lit</source>
        <translation>%1 % belyst</translation>
    </message>
    <message>
        <source>moonrise %1</source>
        <translation>månuppgång %1</translation>
    </message>
    <message>
        <source>moonset %1</source>
        <translation>månnedgång %1</translation>
    </message>
    <message>
        <source>solunar rating %1</source>
        <translation>solunarbetyg %1</translation>
    </message>
    <message>
        <source>good fish day</source>
        <translation>bra fiskedag</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Spara som PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-filer (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF file could not be written.</source>
        <translation>PDF-filen kunde inte skrivas.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportera</translation>
    </message>
    <message>
        <source>Month as iCalendar (*.ics)</source>
        <translation>Månaden som iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>Month as CSV (*.csv)</source>
        <translation>Månaden som CSV (*.csv)</translation>
    </message>
    <message>
        <source>Month as JSON (*.json)</source>
        <translation>Månaden som JSON (*.json)</translation>
    </message>
    <message>
        <source>Year as iCalendar (*.ics)</source>
        <translation>Året som iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>Year as CSV (*.csv)</source>
        <translation>Året som CSV (*.csv)</translation>
    </message>
    <message>
        <source>Year as JSON (*.json)</source>
        <translation>Året som JSON (*.json)</translation>
    </message>
    <message>
        <source>Next new moon</source>
        <translation>Nästa nymåne</translation>
    </message>
    <message>
        <source>Next first quarter</source>
        <translation>Nästa första kvarter</translation>
    </message>
    <message>
        <source>Next full moon</source>
        <translation>Nästa fullmåne</translation>
    </message>
    <message>
        <source>Next last quarter</source>
        <translation>Nästa sista kvarter</translation>
    </message>
    <message>
        <source>new moon</source>
        <translation>nymåne</translation>
    </message>
    <message>
        <source>waxing crescent</source>
        <translation>tilltagande skära</translation>
    </message>
    <message>
        <source>first quarter</source>
        <translation>första kvarteret</translation>
    </message>
    <message>
        <source>waxing gibbous</source>
        <translation>tilltagande måne</translation>
    </message>
    <message>
        <source>full moon</source>
        <translation>fullmåne</translation>
    </message>
    <message>
        <source>waning gibbous</source>
        <translation>avtagande måne</translation>
    </message>
    <message>
        <source>last quarter</source>
        <translation>sista kvarteret</translation>
    </message>
    <message>
        <source>waning crescent</source>
        <translation>avtagande skära</translation>
    </message>
    <message>
        <source>good</source>
        <translation>bra</translation>
    </message>
    <message>
        <source>better</source>
        <translation>bättre</translation>
    </message>
    <message>
        <source>best</source>
        <translation>bäst</translation>
    </message>
    <message>
        <source>average</source>
        <translation>medel</translation>
    </message>
    <message>
        <source>not computed for this day</source>
        <translation>inte beräknat för denna dag</translation>
    </message>
    <message>
        <source>the sun stays up all day</source>
        <translation>solen är uppe hela dygnet</translation>
    </message>
    <message>
        <source>the moon stays up all day</source>
        <translation>månen är uppe hela dygnet</translation>
    </message>
    <message>
        <source>the sun stays below the horizon all day</source>
        <translation>solen är under horisonten hela dygnet</translation>
    </message>
    <message>
        <source>the moon stays below the horizon all day</source>
        <translation>månen är under horisonten hela dygnet</translation>
    </message>
    <message>
        <source>Perigee</source>
        <translation>Perigeum</translation>
    </message>
    <message>
        <source>Apogee</source>
        <translation>Apogeum</translation>
    </message>
    <message>
        <source>March equinox</source>
        <translation>Vårdagjämning (mars)</translation>
    </message>
    <message>
        <source>June solstice</source>
        <translation>Sommarsolstånd (juni)</translation>
    </message>
    <message>
        <source>September equinox</source>
        <translation>Höstdagjämning (september)</translation>
    </message>
    <message>
        <source>December solstice</source>
        <translation>Vintersolstånd (december)</translation>
    </message>
    <message>
        <source>Lunar eclipse</source>
        <translation>Månförmörkelse</translation>
    </message>
    <message>
        <source>Solar eclipse</source>
        <translation>Solförmörkelse</translation>
    </message>
    <message>
        <source>seen here</source>
        <translation>syns här</translation>
    </message>
    <message>
        <source>not seen here</source>
        <translation>syns inte här</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Greatest eclipse</source>
        <translation>Största förmörkelse</translation>
    </message>
    <message>
        <source>%1, umbral magnitude %2</source>
        <translation>%1, magnitud i kärnskuggan %2</translation>
    </message>
    <message>
        <source>%1, at %2</source>
        <translation>%1, vid %2</translation>
    </message>
    <message>
        <source>%1, magnitude %2</source>
        <translation>%1, magnitud %2</translation>
    </message>
    <message>
        <source>Seen here</source>
        <translation>Syns här</translation>
    </message>
    <message>
        <source>Local circumstances</source>
        <translation>Lokala förhållanden</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no (the moon is below the horizon)</source>
        <translation>nej (månen är under horisonten)</translation>
    </message>
    <message>
        <source>the moon at %1 at the greatest eclipse</source>
        <translation>månen på %1 vid största förmörkelsen</translation>
    </message>
    <message>
        <source>in the penumbra from %1 to %2</source>
        <translation>i halvskuggan från %1 till %2</translation>
    </message>
    <message>
        <source>in the umbra from %1 to %2</source>
        <translation>i kärnskuggan från %1 till %2</translation>
    </message>
    <message>
        <source>total from %1 to %2</source>
        <translation>total från %1 till %2</translation>
    </message>
    <message>
        <source>no (the moon&apos;s shadow misses this place)</source>
        <translation>nej (månens skugga når inte denna plats)</translation>
    </message>
    <message>
        <source>no (the sun is down)</source>
        <translation>nej (solen är nere)</translation>
    </message>
    <message>
        <source>%1 here, %2 % of the sun&apos;s area covered; from %3 to %4, greatest at %5 with the sun at %6</source>
        <translation>här %1, %2 % av solens yta täckt; från %3 till %4, störst kl. %5 med solen på %6</translation>
    </message>
    <message>
        <source>the central phase from %1 to %2</source>
        <translation>den centrala fasen från %1 till %2</translation>
    </message>
    <message>
        <source>Eclipse</source>
        <translation>Förmörkelse</translation>
    </message>
    <message>
        <source>The year&apos;s eclipses</source>
        <translation>Årets förmörkelser</translation>
    </message>
</context>
<context>
    <name>Orvana::TAlmanacChart</name>
    <message>
        <source>Day chart</source>
        <translation>Dygnsdiagram</translation>
    </message>
    <message>
        <source>The sun&apos;s and the moon&apos;s heights above the horizon through the local day</source>
        <translation>Solens och månens höjd över horisonten under det lokala dygnet</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Solen</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Månen</translation>
    </message>
</context>
<context>
    <name>Orvana::TAlmanacMonth</name>
    <message>
        <source>Moon calendar</source>
        <translation>Månkalender</translation>
    </message>
</context>
<context>
    <name>Orvana::TForm1</name>
    <message>
        <source>An error occurred while loading preferences</source>
        <translation>Ett fel uppstod när inställningarna lästes in</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Inställningarna har sparats</translation>
    </message>
    <message>
        <source>An error occurred during saving settings</source>
        <translation>Ett fel uppstod när inställningarna sparades</translation>
    </message>
    <message>
        <source>Unknown error during start-up</source>
        <translation>Okänt fel vid programstarten</translation>
    </message>
    <message>
        <source>Day error, please choose day manually</source>
        <translation>Fel i dagen, välj dag för hand</translation>
    </message>
    <message>
        <source>+/- 1 day</source>
        <translation>+/- 1 dag</translation>
    </message>
    <message>
        <source>New Moon:</source>
        <translation>Nymåne:</translation>
    </message>
    <message>
        <source>First Quarter:</source>
        <translation>Första kvarteret:</translation>
    </message>
    <message>
        <source>Full Moon:</source>
        <translation>Fullmåne:</translation>
    </message>
    <message>
        <source>Last Quarter:</source>
        <translation>Sista kvarteret:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>År:</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Månad:</translation>
    </message>
    <message>
        <source>Show Good Fish Days</source>
        <translation>Visa bra fiskedagar</translation>
    </message>
    <message>
        <source>near %1, %2</source>
        <translation>nära %1, %2</translation>
    </message>
    <message>
        <source>FIND PLACE</source>
        <translation>SÖK PLATS</translation>
    </message>
    <message>
        <source>no place data: install libgeonames0</source>
        <translation>inga platsdata: installera libgeonames0</translation>
    </message>
    <message>
        <source>Find a place by its name (Ctrl+F)</source>
        <translation>Sök en plats efter dess namn (Ctrl+F)</translation>
    </message>
    <message>
        <source>Places</source>
        <translation>Platser</translation>
    </message>
    <message>
        <source>Named time zone</source>
        <translation>Platsens tidszon</translation>
    </message>
    <message>
        <source>New moon</source>
        <translation>Nymåne</translation>
    </message>
    <message>
        <source>First quarter</source>
        <translation>Första kvarteret</translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation>Fullmåne</translation>
    </message>
    <message>
        <source>Last quarter</source>
        <translation>Sista kvarteret</translation>
    </message>
    <message>
        <source>No new moon this month</source>
        <translation>Ingen nymåne denna månad</translation>
    </message>
    <message>
        <source>No first quarter this month</source>
        <translation>Inget första kvarter denna månad</translation>
    </message>
    <message>
        <source>No full moon this month</source>
        <translation>Ingen fullmåne denna månad</translation>
    </message>
    <message>
        <source>No last quarter this month</source>
        <translation>Inget sista kvarter denna månad</translation>
    </message>
    <message>
        <source>No sun figures for this place</source>
        <translation>Inga soldata för denna plats</translation>
    </message>
    <message>
        <source>No moon figures for this place</source>
        <translation>Inga måndata för denna plats</translation>
    </message>
    <message>
        <source>The sun is up all day</source>
        <translation>Solen är uppe hela dygnet</translation>
    </message>
    <message>
        <source>The moon is up all day</source>
        <translation>Månen är uppe hela dygnet</translation>
    </message>
    <message>
        <source>The sun is below the horizon all day</source>
        <translation>Solen är under horisonten hela dygnet</translation>
    </message>
    <message>
        <source>The moon is below the horizon all day</source>
        <translation>Månen är under horisonten hela dygnet</translation>
    </message>
    <message>
        <source>No sunrise on this day</source>
        <translation>Ingen soluppgång denna dag</translation>
    </message>
    <message>
        <source>No moonrise on this day</source>
        <translation>Ingen månuppgång denna dag</translation>
    </message>
    <message>
        <source>No sun transit on this day</source>
        <translation>Ingen solkulmination denna dag</translation>
    </message>
    <message>
        <source>No moon transit on this day</source>
        <translation>Ingen månkulmination denna dag</translation>
    </message>
    <message>
        <source>No sunset on this day</source>
        <translation>Ingen solnedgång denna dag</translation>
    </message>
    <message>
        <source>No moonset on this day</source>
        <translation>Ingen månnedgång denna dag</translation>
    </message>
    <message>
        <source>Precise times</source>
        <translation>Exakta tider</translation>
    </message>
    <message>
        <source>System time zone</source>
        <translation>Systemets tidszon</translation>
    </message>
    <message>
        <source>Moon age: %1 days since new moon</source>
        <translation>Månens ålder: %1 dygn sedan nymåne</translation>
    </message>
    <message>
        <source>Show Lat. / Long.</source>
        <translation>Visa lat. / long.</translation>
    </message>
    <message>
        <source>Decimal Degrees</source>
        <translation>Decimalgrader</translation>
    </message>
    <message>
        <source>Degrees, Minutes</source>
        <translation>Grader, minuter</translation>
    </message>
    <message>
        <source>Start Program Minimized</source>
        <translation>Starta programmet minimerat</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>AVSLUTA</translation>
    </message>
    <message>
        <source>SAVE SETTINGS</source>
        <translation>SPARA INSTÄLLNINGAR</translation>
    </message>
    <message>
        <source>CHANGE START
OF WEEK</source>
        <translation>ÄNDRA
VECKOSTART</translation>
    </message>
    <message>
        <source>HELP (on / off)</source>
        <translation>HJÄLP (på / av)</translation>
    </message>
    <message>
        <source>Home page:</source>
        <translation>Hemsida:</translation>
    </message>
    <message>
        <source>Mail:</source>
        <translation>E-post:</translation>
    </message>
    <message>
        <source>blank message</source>
        <translation>tomt meddelande</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>Källa</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öppna</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Dölj</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>Starta minimerat</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Time Zone:</source>
        <translation>Tidszon:</translation>
    </message>
    <message>
        <source>+0.5h (+30 min)</source>
        <translation>+0,5 h (+30 min)</translation>
    </message>
    <message>
        <source>Summer Time</source>
        <translation>Sommartid</translation>
    </message>
    <message>
        <source>Moon Rise:</source>
        <translation>Månuppgång:</translation>
    </message>
    <message>
        <source>Moon Transit:</source>
        <translation>Månkulmination:</translation>
    </message>
    <message>
        <source>Moon Set:</source>
        <translation>Månnedgång:</translation>
    </message>
    <message>
        <source>Moon Phase:</source>
        <translation>Månfas:</translation>
    </message>
    <message>
        <source>Moon Distance:</source>
        <translation>Månens avstånd:</translation>
    </message>
    <message>
        <source>Sun Rise:</source>
        <translation>Soluppgång:</translation>
    </message>
    <message>
        <source>Sun Transit:</source>
        <translation>Solkulmination:</translation>
    </message>
    <message>
        <source>Sun Set:</source>
        <translation>Solnedgång:</translation>
    </message>
    <message>
        <source>new moon</source>
        <translation>nymåne</translation>
    </message>
    <message>
        <source>waxing crescent</source>
        <translation>tilltagande skära</translation>
    </message>
    <message>
        <source>first quarter</source>
        <translation>första kvarteret</translation>
    </message>
    <message>
        <source>waxing gibbous</source>
        <translation>tilltagande måne</translation>
    </message>
    <message>
        <source>full moon</source>
        <translation>fullmåne</translation>
    </message>
    <message>
        <source>waning gibbous</source>
        <translation>avtagande måne</translation>
    </message>
    <message>
        <source>last quarter</source>
        <translation>sista kvarteret</translation>
    </message>
    <message>
        <source>waning crescent</source>
        <translation>avtagande skära</translation>
    </message>
    <message>
        <source>%1 miles</source>
        <translation>%1 eng. mil</translation>
    </message>
    <message>
        <source>The day shown comes from the mean lunation, hence &quot;+/- 1 day&quot;; tick Precise times for the true phase&apos;s local day.</source>
        <translation>Dagen som visas kommer från den genomsnittliga lunationen, därav ”+/- 1 dag”; markera ”Exakta tider” för den sanna fasens lokala dygn.</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no twilight on this day</comment>
        <translation>ingen</translation>
    </message>
    <message>
        <source>Azimuth: %1</source>
        <translation>Azimut: %1</translation>
    </message>
    <message>
        <source>Civil twilight: %1</source>
        <translation>Borgerlig gryning och skymning: %1</translation>
    </message>
    <message>
        <source>Nautical twilight: %1</source>
        <translation>Nautisk gryning och skymning: %1</translation>
    </message>
    <message>
        <source>Astronomical twilight: %1</source>
        <translation>Astronomisk gryning och skymning: %1</translation>
    </message>
    <message>
        <source>Day length: %1</source>
        <translation>Dagslängd: %1</translation>
    </message>
    <message>
        <source>average</source>
        <translation>medel</translation>
    </message>
    <message>
        <source>good</source>
        <translation>bra</translation>
    </message>
    <message>
        <source>better</source>
        <translation>bättre</translation>
    </message>
    <message>
        <source>best</source>
        <translation>bäst</translation>
    </message>
    <message>
        <source>Moon: %1</source>
        <translation>Månen: %1</translation>
    </message>
    <message>
        <source>Phase: %1</source>
        <translation>Fas: %1</translation>
    </message>
    <message>
        <source>Moon: %1, %2 %</source>
        <translation>Månen: %1, %2 %</translation>
    </message>
    <message>
        <source>Next full moon: %1</source>
        <translation>Nästa fullmåne: %1</translation>
    </message>
    <message>
        <source>Next perigee: %1, %2 km</source>
        <translation>Nästa perigeum: %1, %2 km</translation>
    </message>
    <message>
        <source>Next apogee: %1, %2 km</source>
        <translation>Nästa apogeum: %1, %2 km</translation>
    </message>
    <message>
        <source>Supermoon (a full moon nearer than 360000 km)</source>
        <translation>Supermåne (en fullmåne närmare än 360000 km)</translation>
    </message>
    <message>
        <source>Solunar rating: %1 (%2)
Major periods: %3
Minor periods: %4
Solunar tables are fishing and hunting tradition, not science.</source>
        <translation>Solunarbetyg: %1 (%2)
Huvudperioder: %3
Biperioder: %4
Solunartabeller är fiske- och jakttradition, inte vetenskap.</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation>Starta med skrivbordet</translation>
    </message>
    <message>
        <source>Notify me</source>
        <translation>Meddela mig</translation>
    </message>
    <message>
        <source>Moon phases</source>
        <translation>Månfaser</translation>
    </message>
    <message>
        <source>Eclipses</source>
        <translation>Förmörkelser</translation>
    </message>
    <message>
        <source>Supermoons</source>
        <translation>Supermånar</translation>
    </message>
    <message>
        <source>No moonrise in this day&apos;s computation; tick Precise times for the events of the local day</source>
        <translation>Ingen månuppgång i dagens beräkning; markera ”Exakta tider” för det lokala dygnets händelser</translation>
    </message>
    <message>
        <source>No moon transit in this day&apos;s computation; tick Precise times for the events of the local day</source>
        <translation>Ingen månkulmination i dagens beräkning; markera ”Exakta tider” för det lokala dygnets händelser</translation>
    </message>
    <message>
        <source>No moonset in this day&apos;s computation; tick Precise times for the events of the local day</source>
        <translation>Ingen månnedgång i dagens beräkning; markera ”Exakta tider” för det lokala dygnets händelser</translation>
    </message>
    <message>
        <source>No sunrise in this day&apos;s computation; tick Precise times for the events of the local day</source>
        <translation>Ingen soluppgång i dagens beräkning; markera ”Exakta tider” för det lokala dygnets händelser</translation>
    </message>
    <message>
        <source>No sun transit in this day&apos;s computation; tick Precise times for the events of the local day</source>
        <translation>Ingen solkulmination i dagens beräkning; markera ”Exakta tider” för det lokala dygnets händelser</translation>
    </message>
    <message>
        <source>No sunset in this day&apos;s computation; tick Precise times for the events of the local day</source>
        <translation>Ingen solnedgång i dagens beräkning; markera ”Exakta tider” för det lokala dygnets händelser</translation>
    </message>
    <message>
        <source>, seen here</source>
        <translation>, synlig här</translation>
    </message>
    <message>
        <source>, seen here: %1</source>
        <translation>, synlig här: %1</translation>
    </message>
    <message>
        <source>supermoon, %1 km</source>
        <translation>supermåne, %1 km</translation>
    </message>
    <message>
        <source>Almanac…</source>
        <translation>Almanacka…</translation>
    </message>
    <message>
        <source>ALMANAC</source>
        <translation>ALMANACKA</translation>
    </message>
    <message>
        <source>The day, the month and the year at a glance (Ctrl+M)</source>
        <translation>Dagen, månaden och året i överblick (Ctrl+M)</translation>
    </message>
</context>
<context>
    <name>Orvana::TNoticeWatch</name>
    <message>
        <source>New moon</source>
        <translation>Nymåne</translation>
    </message>
    <message>
        <source>First quarter</source>
        <translation>Första kvarteret</translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation>Fullmåne</translation>
    </message>
    <message>
        <source>Last quarter</source>
        <translation>Sista kvarteret</translation>
    </message>
    <message>
        <source>Eclipse tomorrow</source>
        <translation>Förmörkelse i morgon</translation>
    </message>
    <message>
        <source>Eclipse begins</source>
        <translation>Förmörkelsen börjar</translation>
    </message>
    <message>
        <source>Supermoon</source>
        <translation>Supermåne</translation>
    </message>
    <message>
        <source>Solar eclipse tomorrow</source>
        <translation>Solförmörkelse i morgon</translation>
    </message>
    <message>
        <source>Lunar eclipse tomorrow</source>
        <translation>Månförmörkelse i morgon</translation>
    </message>
    <message>
        <source>Solar eclipse begins</source>
        <translation>Solförmörkelsen börjar</translation>
    </message>
    <message>
        <source>Lunar eclipse begins</source>
        <translation>Månförmörkelsen börjar</translation>
    </message>
    <message>
        <source>%1, moon %2 % lit</source>
        <translation>%1, månen %2 % belyst</translation>
    </message>
</context>
<context>
    <name>Orvana::TPlaceSearchBox</name>
    <message>
        <source>Find place</source>
        <translation>Sök plats</translation>
    </message>
    <message>
        <source>City name, e.g. Tromsø or Sydney, Canada</source>
        <translation>Stadens namn, t.ex. Tromsø eller Sydney, Canada</translation>
    </message>
    <message>
        <source>City name</source>
        <translation>Stadens namn</translation>
    </message>
    <message>
        <source>Matching places</source>
        <translation>Matchande platser</translation>
    </message>
    <message>
        <source>City data: GeoNames (CC BY 4.0)</source>
        <translation>Stadsdata: GeoNames (CC BY 4.0)</translation>
    </message>
</context>
<context>
    <name>Orvana::TUrlLabel</name>
    <message>
        <source>Copy</source>
        <translation>Kopiera</translation>
    </message>
</context>
<context>
    <name>Orvana::ZoneList</name>
    <message>
        <source>-12 Pacific Ocean nations </source>
        <translation>-12 Stillahavsländer </translation>
    </message>
    <message>
        <source>-11 Pacific Ocean nations </source>
        <translation>-11 Stillahavsländer </translation>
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
        <translation>-8  PST, USA:s västkust, British Columbia </translation>
    </message>
    <message>
        <source>-7  MST, Mountain USA, Alberta </source>
        <translation>-7  MST, Klippiga bergen (USA), Alberta </translation>
    </message>
    <message>
        <source>-6  CST, Central USA, Saskat., Manitoba, Central America </source>
        <translation>-6  CST, centrala USA, Saskat., Manitoba, Centralamerika </translation>
    </message>
    <message>
        <source>-5  EST, Eastern USA, Ontario, Quebec </source>
        <translation>-5  EST, östra USA, Ontario, Québec </translation>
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
        <translation>-1  Atlanten </translation>
    </message>
    <message>
        <source>0   UTC, Britain, Ireland, Portugal, Western Africa </source>
        <translation>0   UTC, Storbritannien, Irland, Portugal, Västafrika </translation>
    </message>
    <message>
        <source>+1  CET, Western Europe, Algeria, Nigeria, Angola </source>
        <translation>+1  CET, Västeuropa, Algeriet, Nigeria, Angola </translation>
    </message>
    <message>
        <source>+2  Eastern Europe, Balkans, Libya, Egypt, South Africa </source>
        <translation>+2  Östeuropa, Balkan, Libyen, Egypten, Sydafrika </translation>
    </message>
    <message>
        <source>+3  Moscow, Eastern Africa, Ethiopia, Kenya, Tanzania </source>
        <translation>+3  Moskva, Östafrika, Etiopien, Kenya, Tanzania </translation>
    </message>
    <message>
        <source>+4  Samara (Russia) </source>
        <translation>+4  Samara (Ryssland) </translation>
    </message>
    <message>
        <source>+5  Yekaterinburg (Russia) </source>
        <translation>+5  Jekaterinburg (Ryssland) </translation>
    </message>
    <message>
        <source>+6  Omsk (Russia), Bangladesh </source>
        <translation>+6  Omsk (Ryssland), Bangladesh </translation>
    </message>
    <message>
        <source>+7  Krasnoyarsk (Russia), Western Indonesia </source>
        <translation>+7  Krasnojarsk (Ryssland), västra Indonesien </translation>
    </message>
    <message>
        <source>+8  China, Hong Kong, Irkutsk (Russia), Philippines, Central Indonesia, Western Australia </source>
        <translation>+8  Kina, Hongkong, Irkutsk (Ryssland), Filippinerna, centrala Indonesien, Västaustralien </translation>
    </message>
    <message>
        <source>+9  Korea, Japan, Eastern Indonesia, Yakutsk (Russia)</source>
        <translation>+9  Korea, Japan, östra Indonesien, Jakutsk (Ryssland)</translation>
    </message>
    <message>
        <source>+10 Papua New Guinea, Eastern Australia, Vladivostok (Russia), </source>
        <translation>+10 Papua Nya Guinea, östra Australien, Vladivostok (Ryssland), </translation>
    </message>
    <message>
        <source>+11 Magadan (Russia) </source>
        <translation>+11 Magadan (Ryssland) </translation>
    </message>
    <message>
        <source>+12 Kamchatka (Russia), Fiji, New Zealand </source>
        <translation>+12 Kamtjatka (Ryssland), Fiji, Nya Zeeland </translation>
    </message>
</context>
</TS>
