#include "ZoneRule.h"

#include "DateCore.h"

namespace VelCal {

TLocalTimeRule ZoneRule(const std::shared_ptr<const Zones::ITimeZone>& Zone) {
  TLocalTimeRule r;
  r.OffsetHoursAt = [Zone](TDateTime UT) { return Real(Zones::OffsetHoursAt(*Zone, UT)); };
  r.DayOf = [Zone](std::int32_t DaySerial) {
    int y = 0, m = 0, d = 0;
    DateCore::DecodeDate(DaySerial, y, m, d);
    const Zones::LocalDay day = Zones::LocalDayOf(*Zone, y, m, d);
    return Precise::TDayInterval{day.StartUt, day.EndUt};
  };
  r.ToUT = [Zone](TDateTime Local) { return Zones::LocalToUt(*Zone, Local); };
  return r;
}

}  // namespace VelCal
