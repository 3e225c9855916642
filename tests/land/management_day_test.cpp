// The management operations in the land-HRU day: the scheduled fertiliser and pesticide slots
// that the day fires, the continuous operations and grazing, with the other processes of the
// day left out.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "land/hru_day.h"
#include "land/management.h"
#include "land/operations_setup.h"
#include "state/parm.h"

namespace kavo {
namespace {

void nothing() {}
void nothing_wave(int32_t&) {}

// The day with the model's management operations and every other process left out.
LandProcesses management_only() {
  LandProcesses p = kLandProcesses;
  for (void (**f)() :
       {&p.albedo, &p.solt,    &p.surface, &p.percmain, &p.etpot,    &p.etact,  &p.crpmd,
        &p.nminrl, &p.nitvol,  &p.pminrl,  &p.gwmod,    &p.washp,    &p.decay,  &p.pestlch,
        &p.nrain,  &p.nlch,    &p.solp,    &p.subwq,    &p.bacteria, &p.urban,  &p.pothole,
        &p.latsed, &p.gwnutr,  &p.gw_no3,  &p.surfstor, &p.substor,  &p.filter, &p.buffer,
        &p.wetlan, &p.hrupond, &p.irrsub,  &p.autoirr,  &p.watuse,   &p.watbal})
    *f = nothing;
  for (void (**f)(int32_t&) : {&p.enrsb, &p.pesty, &p.orgn, &p.psed}) *f = nothing_wave;
  return p;
}

TEST(ManagementDay, DatedSlotsFireInScheduleOrderAndAdvance) {
  test::operations_hru();
  parm.smx(1) = 100.0f;
  parm.fminn(1) = 0.1f;
  parm.fnh3n(1) = 0.0f;
  for (int32_t s = 1; s <= 2; ++s) {
    parm.ifert(1, s, 1) = 100;
    parm.ifrttyp(1, s, 1) = 1;
    parm.frt_kg(1, s, 1) = 100.0f * static_cast<float>(s);
    parm.frt_surface(1, s, 1) = 1.0f;
    parm.ipst(1, s, 1) = 100;
    parm.ipest(1, s, 1) = s;
    parm.pst_kg(1, s, 1) = 1.0f;
  }
  parm.ap_ef(1) = parm.ap_ef(2) = 1.0f;
  parm.hrupest(1) = 1;
  // grazing and continuous fertiliser from today
  parm.igraz(1, 1, 1) = 100;
  parm.grz_days(1, 1, 1) = 2;
  parm.bio_eat(1, 1, 1) = 10.0f;
  parm.bio_ms(1) = 1000.0f;
  parm.icfert(1, 1, 1) = 100;
  parm.fert_days(1, 1, 1) = 2;
  parm.ifrt_freq(1, 1, 1) = 1;
  parm.cfrt_id(1, 1, 1) = 1;
  parm.cfrt_kg(1, 1, 1) = 10.0f;

  const LandProcesses p = management_only();
  land_hru_day(p);
  // both fertiliser slots dated today and the continuous application: 100 + 200 + 10 kg/ha
  EXPECT_EQ(parm.nfert(1), 3);
  EXPECT_FLOAT_EQ(parm.sol_no3(1, 1), 31.0f);
  EXPECT_FLOAT_EQ(parm.fertn, 30.0f);
  EXPECT_FLOAT_EQ(parm.cfertn, 1.0f);
  // both pesticide slots, each into its own pesticide slot
  EXPECT_EQ(parm.npest(1), 3);
  EXPECT_FLOAT_EQ(parm.sol_pst(1, 1, 1), 1.0f);
  EXPECT_FLOAT_EQ(parm.sol_pst(2, 1, 1), 1.0f);
  EXPECT_FLOAT_EQ(parm.bio_ms(1), 990.0f);

  // the next day: the last day of grazing and of the continuous fertiliser
  parm.iida = 101;
  parm.cfertn = parm.fertn = 0.0f;
  land_hru_day(p);
  EXPECT_EQ(parm.nfert(1), 3);
  EXPECT_FLOAT_EQ(parm.cfertn, 1.0f);
  EXPECT_FLOAT_EQ(parm.bio_ms(1), 980.0f);
  EXPECT_EQ(parm.ngr(1), 2);
  EXPECT_EQ(parm.ncf(1), 2);
}

// The in-line lookup of a schedule table is the table's own element at every (rotation year,
// slot, HRU), for tables of either value type and of differing extents.
template <class T>
void expect_schedule_elements(int32_t years, int32_t slots, int32_t hrus) {
  ScheduleTable<T> t;
  t.allocate(years, slots, hrus);
  for (int32_t y = 1; y <= years; ++y)
    for (int32_t s = 1; s <= slots; ++s)
      for (int32_t j = 1; j <= hrus; ++j)
        EXPECT_EQ(&schedule_value(t, y, s, j), &t(y, s, j)) << y << " " << s << " " << j;
#ifdef KAVO_CHECKED
  EXPECT_THROW(static_cast<void>(schedule_value(t, 0, 1, 1)), std::out_of_range);
  EXPECT_THROW(static_cast<void>(schedule_value(t, 1, slots + 1, 1)), std::out_of_range);
  EXPECT_THROW(static_cast<void>(schedule_value(t, 1, 1, hrus + 1)), std::out_of_range);
#endif
}

TEST(ScheduleValue, IsTheTablesElement) {
  expect_schedule_elements<int32_t>(2, 3, 4);
  expect_schedule_elements<float>(3, 5, 2);
  expect_schedule_elements<int32_t>(1, 1, 7);
}

}  // namespace
}  // namespace kavo
