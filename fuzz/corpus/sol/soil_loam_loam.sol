 .Sol file Subbasin:1 HRU:1 Luse:AGRL Soil: SILT LOAM
 Soil Name: SILT LOAM
 Soil Hydrologic Group: B
 Maximum rooting depth(m) :       450.00
 Porosity fraction from which anions are excluded: 0.500
 Crack volume potential of soil: 0.100
 Texture 1                : SIL-SIL-SICL
 Depth                [mm]:      300.00      600.00     1000.00
 Bulk Density Moist [g/cc]:        1.40        1.45        1.50
 Ave. AW Incl. Rock Frag  :        0.20        0.18        0.16
 Ksat. (est.)      [mm/hr]:       12.00        8.00        4.00
 Organic Carbon [weight %]:        1.60        0.80        0.00
 Clay           [weight %]:       18.00       22.00       28.00
 Silt           [weight %]:       62.00       60.00       55.00
 Sand           [weight %]:       20.00       18.00       17.00
 Rock Fragments   [vol. %]:        2.00        3.00        5.00
 Soil Albedo (Moist)      :        0.12        0.12        0.12
 Erosion K                :        0.37        0.37        0.37
 Salinity (EC, Form 5)    :        0.00        0.00        0.00
