Soil file
 Soil Name: LOAM
Soil Hydrologic Group: B
Maximum rooting depth(m) :     1000.00
Porosity fraction from which anions are excluded: 0.500
Crack volume potential of soil: 0.500
Texture 1       : L
 Depth                [mm]:      300.00     1000.00
 Bulk Density Moist [g/cc]:        1.40        1.50
 Ave. AW Incl. Rock Frag  :        0.15        0.12
 Ksat. (est.)      [mm/hr]:       20.00       10.00
 Organic Carbon [weight %]:        1.50        0.50
 Clay           [weight %]:       20.00       25.00
 Silt           [weight %]:       40.00       40.00
 Sand           [weight %]:       40.00       35.00
 Rock Fragments   [vol. %]:        0.00        0.00
 Soil Albedo (Moist)      :        0.15        0.15
 Erosion K                :        0.30        0.30
 Salinity (EC, Form 5)    :        0.00        0.00
