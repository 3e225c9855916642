 .Sol file: four-layer loam (count fixture)
 Soil Name: LOAMFOUR
 Soil Hydrologic Group: B
 Maximum rooting depth(m) :     1200.00
 Porosity fraction from which anions are excluded: 0.500
 Crack volume potential of soil: 0.000
 Texture 1       : L-L-CL-CL
 Depth                [mm]:      300.00      600.00      900.00     1200.00
 Bulk Density Moist [g/cc]:        1.40        1.45        1.50        1.55
 Ave. AW Incl. Rock Frag  :        0.15        0.14        0.13        0.12
 Ksat. (est.)      [mm/hr]:       10.00        8.00        5.00        2.00
 Organic Carbon [weight %]:        1.20        0.80        0.40        0.20
 Clay           [weight %]:       20.00       25.00       30.00       30.00
 Silt           [weight %]:       40.00       38.00       35.00       35.00
 Sand           [weight %]:       40.00       37.00       35.00       35.00
 Rock Fragments   [vol. %]:        0.00        0.00        0.00        0.00
 Soil Albedo (Moist)      :        0.13        0.13        0.13        0.13
 Erosion K                :        0.28        0.28        0.28        0.28
 Salinity (EC, Form 5)    :        0.00        0.00        0.00        0.00
