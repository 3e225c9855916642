// What the rest of the program may call of the climate: measured and generated weather, random numbers, weather helpers.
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
// Uniform deviate of the minimal-standard generator; the seed x1 is advanced in place.
float aunif(int32_t& x1);
// Standard normal deviate from two uniforms.
float dstn1(float& rn1, float& rn2);
// Triangular deviate between at1 and at3 with mode at2; the seed at4i is advanced.
float atri(float& at1, float& at2, float& at3, int32_t& at4i);
// Seeds of the random streams and the stream order idg.
void gcycl();
// Saturation vapour pressure [kPa] at temperature tk [deg C].
float ee(float& tk);
// Exponential of x with x clamped to -20..20; the clamped value is written back.
float expo(float& xx);
// Air temperature [deg C] of HRU jj at hour hr.
float tair(int32_t& hr, int32_t& jj);

}  // namespace kavo
