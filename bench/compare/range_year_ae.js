// A year of days as `orvana-almanac range --format json` computes it, with
// Astronomy Engine (npm astronomy-engine): for each local day the moon's and the
// sun's rise, set and meridian transit, the moon's illuminated fraction and
// distance at 12:00 local time, and the year's moon quarters. Prints one JSON
// document, as the tool does.
//
//   node range_year_ae.js NODE_MODULES YEAR LAT LON OFFSET_HOURS
'use strict';
const path = require('path');
const [modules, yearText, latText, lonText, offsetText] = process.argv.slice(2);
const Astronomy = require(path.join(modules, 'astronomy-engine'));

const year = Number(yearText), lat = Number(latText), lon = Number(lonText), offset = Number(offsetText);
const observer = new Astronomy.Observer(lat, lon, 0);
const hour = 3600 * 1000;

function inDay(t, start) {
  return t && t.date.getTime() < start.getTime() + 24 * hour ? t.date.toISOString() : null;
}
function transit(body, start) {
  const t = Astronomy.SearchHourAngle(body, observer, 0, start);
  return t && t.time.date.getTime() < start.getTime() + 24 * hour ? t.time.date.toISOString() : null;
}

const quarters = [];
let q = Astronomy.SearchMoonQuarter(new Date(Date.UTC(year, 0, 1) - offset * hour));
while (q.time.date.getTime() < Date.UTC(year + 1, 0, 1) - offset * hour) {
  quarters.push({ quarter: q.quarter, time: q.time.date.toISOString() });
  q = Astronomy.NextMoonQuarter(q);
}

const days = [];
for (let d = new Date(Date.UTC(year, 0, 1)); d.getUTCFullYear() === year; d = new Date(d.getTime() + 24 * hour)) {
  const start = new Date(d.getTime() - offset * hour);
  const noon = new Date(start.getTime() + 12 * hour);
  const illum = Astronomy.Illumination(Astronomy.Body.Moon, noon);
  days.push({
    date: d.toISOString().slice(0, 10),
    moon_rise: inDay(Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, +1, start, 1), start),
    moon_transit: transit(Astronomy.Body.Moon, start),
    moon_set: inDay(Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, -1, start, 1), start),
    sun_rise: inDay(Astronomy.SearchRiseSet(Astronomy.Body.Sun, observer, +1, start, 1), start),
    sun_transit: transit(Astronomy.Body.Sun, start),
    sun_set: inDay(Astronomy.SearchRiseSet(Astronomy.Body.Sun, observer, -1, start, 1), start),
    moon_fraction: illum.phase_fraction,
    moon_distance_km: Astronomy.GeoMoon(noon).Length() * Astronomy.KM_PER_AU,
  });
}
process.stdout.write(JSON.stringify({ year, latitude: lat, longitude: lon, offset_hours: offset, quarters, days }, null, 2) + '\n');
