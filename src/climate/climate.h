// What the rest of the program may call of the climate: measured and generated weather.
#pragma once

#include <cstdint>


namespace kavo {

// Daily climate of every HRU.
void clicon();
// Measured precipitation of the day.
void pmeas();
// Measured temperature of the day.
void tmeas();
// Measured solar radiation of the day.
void smeas();
// Measured relative humidity of the day.
void hmeas();
// Measured wind speed of the day.
void wmeas();
// Generated precipitation of HRU j.
void pgen(int32_t j);
// Generated sub-daily precipitation of HRU jj.
void pgenhr(int32_t jj);
// Generated weather of HRU j apart from precipitation.
void weatgn(int32_t j);
// Generated temperatures of HRU j.
void tgen(int32_t j);
// Generated cloud cover factor of HRU j.
void clgen(int32_t j);
// Generated solar radiation of HRU j.
void slrgen(int32_t j);
// Generated relative humidity of HRU j.
void rhgen(int32_t j);
// Generated wind speed of HRU j.
void wndgen(int32_t j);
}  // namespace kavo
