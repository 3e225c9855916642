 .Sol file: siltloam, shared by its HRUs
 Soil Name: SILTLOAM        
 Soil Hydrologic Group: B
 Maximum rooting depth [mm]:     1600.00
 Porosity fraction from which anions are excluded: 0.500
 Crack volume potential of soil: 0.200
 Texture 1       : SIL-SIL-SICL-SICL-SIL
 Depth                [mm]:      150.00      400.00      800.00     1200.00     1600.00
 Bulk Density Moist [g/cc]:        1.34        1.41        1.47        1.51        1.54
 Ave. AW Incl. Rock Frag  :        0.21        0.19        0.16        0.16        0.14
 Ksat. (est.)      [mm/hr]:       18.81       10.23        6.69        4.22        3.42
 Organic Carbon [weight %]:        2.09        1.21        0.63        0.33        0.20
 Clay           [weight %]:       18.00       22.00       30.00       31.00       26.00
 Silt           [weight %]:       65.00       62.00       57.00       55.00       60.00
 Sand           [weight %]:       17.00       16.00       13.00       14.00       14.00
 Rock Fragments   [vol. %]:        0.00        0.00        2.00        3.00        4.00
 Soil Albedo (Moist)      :        0.16        0.16        0.16        0.16        0.16
 Erosion K                :        0.37        0.37        0.37        0.37        0.37
 Salinity (EC, Form 5)    :        0.00        0.00        0.00        0.00        0.00
