object SelectForm: TSelectForm
  object C1: TButton
    Left = 7
  end
  object C2: TLabel
    Left = 14
  end
  object C3: TButton
    Left = 21
  end
  object C4: TLabel
    Left = 28
  end
  object C5: TButton
    Left = 35
  end
  object C6: TLabel
    Left = 42
  end
  object C7: TButton
    Left = 49
  end
  object C8: TLabel
    Left = 56
  end
  object C9: TButton
    Left = 63
  end
  object C10: TLabel
    Left = 70
  end
  object C11: TButton
    Left = 77
  end
  object C12: TLabel
    Left = 84
  end
  object C13: TButton
    Left = 91
  end
  object C14: TLabel
    Left = 98
  end
  object C15: TButton
    Left = 105
  end
  object C16: TLabel
    Left = 112
  end
  object C17: TButton
    Left = 119
  end
  object C18: TLabel
    Left = 126
  end
  object C19: TButton
    Left = 133
  end
  object C20: TLabel
    Left = 140
  end
  object C21: TButton
    Left = 147
  end
  object C22: TLabel
    Left = 154
  end
  object C23: TButton
    Left = 161
  end
  object C24: TLabel
    Left = 168
  end
  object C25: TButton
    Left = 175
  end
  object C26: TLabel
    Left = 182
  end
  object C27: TButton
    Left = 189
  end
  object C28: TLabel
    Left = 196
  end
  object C29: TButton
    Left = 203
  end
  object C30: TLabel
    Left = 210
  end
  object C31: TButton
    Left = 217
  end
  object C32: TLabel
    Left = 224
  end
  object C33: TButton
    Left = 231
  end
  object C34: TLabel
    Left = 238
  end
  object C35: TButton
    Left = 245
  end
  object C36: TLabel
    Left = 252
  end
  object C37: TButton
    Left = 259
  end
  object C38: TLabel
    Left = 266
  end
  object C39: TButton
    Left = 273
  end
  object C40: TLabel
    Left = 280
  end
  object C41: TButton
    Left = 287
  end
  object C42: TLabel
    Left = 294
  end
  object C43: TButton
    Left = 301
  end
  object C44: TLabel
    Left = 308
  end
  object C45: TButton
    Left = 315
  end
  object C46: TLabel
    Left = 322
  end
  object C47: TButton
    Left = 329
  end
  object C48: TLabel
    Left = 336
  end
  object C49: TButton
    Left = 343
  end
  object C50: TLabel
    Left = 350
  end
  object C51: TButton
    Left = 357
  end
  object C52: TLabel
    Left = 364
  end
  object C53: TButton
    Left = 371
  end
  object C54: TLabel
    Left = 378
  end
  object C55: TButton
    Left = 385
  end
  object C56: TLabel
    Left = 392
  end
  object C57: TButton
    Left = 399
  end
  object C58: TLabel
    Left = 406
  end
  object C59: TButton
    Left = 413
  end
  object C60: TLabel
    Left = 420
  end
  object C61: TButton
    Left = 427
  end
  object C62: TLabel
    Left = 434
  end
  object C63: TButton
    Left = 441
  end
  object C64: TLabel
    Left = 448
  end
  object C65: TButton
    Left = 455
  end
  object C66: TLabel
    Left = 462
  end
  object C67: TButton
    Left = 469
  end
  object C68: TLabel
    Left = 476
  end
  object C69: TButton
    Left = 483
  end
  object C70: TLabel
    Left = 490
  end
  object C71: TButton
    Left = 497
  end
  object C72: TLabel
    Left = 504
  end
  object C73: TButton
    Left = 511
  end
  object C74: TLabel
    Left = 518
  end
  object C75: TButton
    Left = 525
  end
  object C76: TLabel
    Left = 532
  end
  object C77: TButton
    Left = 539
  end
  object C78: TLabel
    Left = 546
  end
  object C79: TButton
    Left = 553
  end
  object C80: TLabel
    Left = 560
  end
  object C81: TButton
    Left = 567
  end
  object C82: TLabel
    Left = 574
  end
  object C83: TButton
    Left = 581
  end
  object C84: TLabel
    Left = 588
  end
  object C85: TButton
    Left = 595
  end
  object C86: TLabel
    Left = 602
  end
  object C87: TButton
    Left = 609
  end
  object C88: TLabel
    Left = 616
  end
  object C89: TButton
    Left = 623
  end
  object C90: TLabel
    Left = 630
  end
  object C91: TButton
    Left = 637
  end
  object C92: TLabel
    Left = 644
  end
  object C93: TButton
    Left = 651
  end
  object C94: TLabel
    Left = 658
  end
  object C95: TButton
    Left = 665
  end
  object C96: TLabel
    Left = 672
  end
  object C97: TButton
    Left = 679
  end
  object C98: TLabel
    Left = 686
  end
  object C99: TButton
    Left = 693
  end
  object C100: TLabel
    Left = 700
  end
  object C101: TButton
    Left = 707
  end
  object C102: TLabel
    Left = 714
  end
  object C103: TButton
    Left = 721
  end
  object C104: TLabel
    Left = 728
  end
  object C105: TButton
    Left = 735
  end
  object C106: TLabel
    Left = 742
  end
  object C107: TButton
    Left = 749
  end
  object C108: TLabel
    Left = 756
  end
  object C109: TButton
    Left = 763
  end
  object C110: TLabel
    Left = 770
  end
  object C111: TButton
    Left = 777
  end
  object C112: TLabel
    Left = 784
  end
  object C113: TButton
    Left = 791
  end
  object C114: TLabel
    Left = 798
  end
  object C115: TButton
    Left = 805
  end
  object C116: TLabel
    Left = 812
  end
  object C117: TButton
    Left = 819
  end
  object C118: TLabel
    Left = 826
  end
  object C119: TButton
    Left = 833
  end
  object C120: TLabel
    Left = 840
  end
  object C121: TButton
    Left = 847
  end
  object C122: TLabel
    Left = 854
  end
  object C123: TButton
    Left = 861
  end
  object C124: TLabel
    Left = 868
  end
  object C125: TButton
    Left = 875
  end
  object C126: TLabel
    Left = 882
  end
  object C127: TButton
    Left = 889
  end
  object C128: TLabel
    Left = 896
  end
  object C129: TButton
    Left = 903
  end
  object C130: TLabel
    Left = 910
  end
  object C131: TButton
    Left = 917
  end
  object C132: TLabel
    Left = 924
  end
  object C133: TButton
    Left = 931
  end
  object C134: TLabel
    Left = 938
  end
  object C135: TButton
    Left = 945
  end
  object C136: TLabel
    Left = 952
  end
  object C137: TButton
    Left = 959
  end
  object C138: TLabel
    Left = 966
  end
  object C139: TButton
    Left = 973
  end
  object C140: TLabel
    Left = 980
  end
  object C141: TButton
    Left = 987
  end
  object C142: TLabel
    Left = 994
  end
  object C143: TButton
    Left = 1001
  end
  object C144: TLabel
    Left = 1008
  end
  object C145: TButton
    Left = 1015
  end
  object C146: TLabel
    Left = 1022
  end
  object C147: TButton
    Left = 1029
  end
  object C148: TLabel
    Left = 1036
  end
  object C149: TButton
    Left = 1043
  end
  object C150: TLabel
    Left = 1050
  end
  object C151: TButton
    Left = 1057
  end
  object C152: TLabel
    Left = 1064
  end
  object C153: TButton
    Left = 1071
  end
  object C154: TLabel
    Left = 1078
  end
  object C155: TButton
    Left = 1085
  end
  object C156: TLabel
    Left = 1092
  end
  object C157: TButton
    Left = 1099
  end
  object C158: TLabel
    Left = 1106
  end
  object C159: TButton
    Left = 1113
  end
  object C160: TLabel
    Left = 1120
  end
  object C161: TButton
    Left = 1127
  end
  object C162: TLabel
    Left = 1134
  end
  object C163: TButton
    Left = 1141
  end
  object C164: TLabel
    Left = 1148
  end
  object C165: TButton
    Left = 1155
  end
  object C166: TLabel
    Left = 1162
  end
  object C167: TButton
    Left = 1169
  end
  object C168: TLabel
    Left = 1176
  end
  object C169: TButton
    Left = 1183
  end
  object C170: TLabel
    Left = 1190
  end
  object C171: TButton
    Left = 1197
  end
  object C172: TLabel
    Left = 1204
  end
  object C173: TButton
    Left = 1211
  end
  object C174: TLabel
    Left = 1218
  end
  object C175: TButton
    Left = 1225
  end
  object C176: TLabel
    Left = 1232
  end
  object C177: TButton
    Left = 1239
  end
  object C178: TLabel
    Left = 1246
  end
  object C179: TButton
    Left = 1253
  end
  object C180: TLabel
    Left = 1260
  end
  object C181: TButton
    Left = 1267
  end
  object C182: TLabel
    Left = 1274
  end
  object C183: TButton
    Left = 1281
  end
  object C184: TLabel
    Left = 1288
  end
  object C185: TButton
    Left = 1295
  end
  object C186: TLabel
    Left = 1302
  end
  object C187: TButton
    Left = 1309
  end
  object C188: TLabel
    Left = 1316
  end
  object C189: TButton
    Left = 1323
  end
  object C190: TLabel
    Left = 1330
  end
  object C191: TButton
    Left = 1337
  end
  object C192: TLabel
    Left = 1344
  end
  object C193: TButton
    Left = 1351
  end
  object C194: TLabel
    Left = 1358
  end
  object C195: TButton
    Left = 1365
  end
  object C196: TLabel
    Left = 1372
  end
  object C197: TButton
    Left = 1379
  end
  object C198: TLabel
    Left = 1386
  end
  object C199: TButton
    Left = 1393
  end
  object C200: TLabel
    Left = 1400
  end
  object C201: TButton
    Left = 1407
  end
  object C202: TLabel
    Left = 1414
  end
  object C203: TButton
    Left = 1421
  end
  object C204: TLabel
    Left = 1428
  end
  object C205: TButton
    Left = 1435
  end
  object C206: TLabel
    Left = 1442
  end
  object C207: TButton
    Left = 1449
  end
  object C208: TLabel
    Left = 1456
  end
  object C209: TButton
    Left = 1463
  end
  object C210: TLabel
    Left = 1470
  end
  object C211: TButton
    Left = 1477
  end
  object C212: TLabel
    Left = 1484
  end
  object C213: TButton
    Left = 1491
  end
  object C214: TLabel
    Left = 1498
  end
  object C215: TButton
    Left = 1505
  end
  object C216: TLabel
    Left = 1512
  end
  object C217: TButton
    Left = 1519
  end
  object C218: TLabel
    Left = 1526
  end
  object C219: TButton
    Left = 1533
  end
  object C220: TLabel
    Left = 1540
  end
  object C221: TButton
    Left = 1547
  end
  object C222: TLabel
    Left = 1554
  end
  object C223: TButton
    Left = 1561
  end
  object C224: TLabel
    Left = 1568
  end
  object C225: TButton
    Left = 1575
  end
  object C226: TLabel
    Left = 1582
  end
  object C227: TButton
    Left = 1589
  end
  object C228: TLabel
    Left = 1596
  end
  object C229: TButton
    Left = 1603
  end
  object C230: TLabel
    Left = 1610
  end
  object C231: TButton
    Left = 1617
  end
  object C232: TLabel
    Left = 1624
  end
  object C233: TButton
    Left = 1631
  end
  object C234: TLabel
    Left = 1638
  end
  object C235: TButton
    Left = 1645
  end
  object C236: TLabel
    Left = 1652
  end
  object C237: TButton
    Left = 1659
  end
  object C238: TLabel
    Left = 1666
  end
  object C239: TButton
    Left = 1673
  end
  object C240: TLabel
    Left = 1680
  end
  object C241: TButton
    Left = 1687
  end
  object C242: TLabel
    Left = 1694
  end
  object C243: TButton
    Left = 1701
  end
  object C244: TLabel
    Left = 1708
  end
  object C245: TButton
    Left = 1715
  end
  object C246: TLabel
    Left = 1722
  end
  object C247: TButton
    Left = 1729
  end
  object C248: TLabel
    Left = 1736
  end
  object C249: TButton
    Left = 1743
  end
  object C250: TLabel
    Left = 1750
  end
  object C251: TButton
    Left = 1757
  end
  object C252: TLabel
    Left = 1764
  end
  object C253: TButton
    Left = 1771
  end
  object C254: TLabel
    Left = 1778
  end
  object C255: TButton
    Left = 1785
  end
  object C256: TLabel
    Left = 1792
  end
  object C257: TButton
    Left = 1799
  end
  object C258: TLabel
    Left = 1806
  end
  object C259: TButton
    Left = 1813
  end
  object C260: TLabel
    Left = 1820
  end
  object C261: TButton
    Left = 1827
  end
  object C262: TLabel
    Left = 1834
  end
  object C263: TButton
    Left = 1841
  end
  object C264: TLabel
    Left = 1848
  end
  object C265: TButton
    Left = 1855
  end
  object C266: TLabel
    Left = 1862
  end
  object C267: TButton
    Left = 1869
  end
  object C268: TLabel
    Left = 1876
  end
  object C269: TButton
    Left = 1883
  end
  object C270: TLabel
    Left = 1890
  end
  object C271: TButton
    Left = 1897
  end
  object C272: TLabel
    Left = 1904
  end
  object C273: TButton
    Left = 1911
  end
  object C274: TLabel
    Left = 1918
  end
  object C275: TButton
    Left = 1925
  end
  object C276: TLabel
    Left = 1932
  end
  object C277: TButton
    Left = 1939
  end
  object C278: TLabel
    Left = 1946
  end
  object C279: TButton
    Left = 1953
  end
  object C280: TLabel
    Left = 1960
  end
  object C281: TButton
    Left = 1967
  end
  object C282: TLabel
    Left = 1974
  end
  object C283: TButton
    Left = 1981
  end
  object C284: TLabel
    Left = 1988
  end
  object C285: TButton
    Left = 1995
  end
  object C286: TLabel
    Left = 2002
  end
  object C287: TButton
    Left = 2009
  end
  object C288: TLabel
    Left = 2016
  end
  object C289: TButton
    Left = 2023
  end
  object C290: TLabel
    Left = 2030
  end
  object C291: TButton
    Left = 2037
  end
  object C292: TLabel
    Left = 2044
  end
  object C293: TButton
    Left = 2051
  end
  object C294: TLabel
    Left = 2058
  end
  object C295: TButton
    Left = 2065
  end
  object C296: TLabel
    Left = 2072
  end
  object C297: TButton
    Left = 2079
  end
  object C298: TLabel
    Left = 2086
  end
  object C299: TButton
    Left = 2093
  end
  object C300: TLabel
    Left = 2100
  end
  object C301: TButton
    Left = 2107
  end
  object C302: TLabel
    Left = 2114
  end
  object C303: TButton
    Left = 2121
  end
  object C304: TLabel
    Left = 2128
  end
  object C305: TButton
    Left = 2135
  end
  object C306: TLabel
    Left = 2142
  end
  object C307: TButton
    Left = 2149
  end
  object C308: TLabel
    Left = 2156
  end
  object C309: TButton
    Left = 2163
  end
  object C310: TLabel
    Left = 2170
  end
  object C311: TButton
    Left = 2177
  end
  object C312: TLabel
    Left = 2184
  end
  object C313: TButton
    Left = 2191
  end
  object C314: TLabel
    Left = 2198
  end
  object C315: TButton
    Left = 2205
  end
  object C316: TLabel
    Left = 2212
  end
  object C317: TButton
    Left = 2219
  end
  object C318: TLabel
    Left = 2226
  end
  object C319: TButton
    Left = 2233
  end
  object C320: TLabel
    Left = 2240
  end
  object C321: TButton
    Left = 2247
  end
  object C322: TLabel
    Left = 2254
  end
  object C323: TButton
    Left = 2261
  end
  object C324: TLabel
    Left = 2268
  end
  object C325: TButton
    Left = 2275
  end
  object C326: TLabel
    Left = 2282
  end
  object C327: TButton
    Left = 2289
  end
  object C328: TLabel
    Left = 2296
  end
  object C329: TButton
    Left = 2303
  end
  object C330: TLabel
    Left = 2310
  end
  object C331: TButton
    Left = 2317
  end
  object C332: TLabel
    Left = 2324
  end
  object C333: TButton
    Left = 2331
  end
  object C334: TLabel
    Left = 2338
  end
  object C335: TButton
    Left = 2345
  end
  object C336: TLabel
    Left = 2352
  end
  object C337: TButton
    Left = 2359
  end
  object C338: TLabel
    Left = 2366
  end
  object C339: TButton
    Left = 2373
  end
  object C340: TLabel
    Left = 2380
  end
  object C341: TButton
    Left = 2387
  end
  object C342: TLabel
    Left = 2394
  end
  object C343: TButton
    Left = 2401
  end
  object C344: TLabel
    Left = 2408
  end
  object C345: TButton
    Left = 2415
  end
  object C346: TLabel
    Left = 2422
  end
  object C347: TButton
    Left = 2429
  end
  object C348: TLabel
    Left = 2436
  end
  object C349: TButton
    Left = 2443
  end
  object C350: TLabel
    Left = 2450
  end
  object C351: TButton
    Left = 2457
  end
  object C352: TLabel
    Left = 2464
  end
  object C353: TButton
    Left = 2471
  end
  object C354: TLabel
    Left = 2478
  end
  object C355: TButton
    Left = 2485
  end
  object C356: TLabel
    Left = 2492
  end
  object C357: TButton
    Left = 2499
  end
  object C358: TLabel
    Left = 2506
  end
  object C359: TButton
    Left = 2513
  end
  object C360: TLabel
    Left = 2520
  end
  object C361: TButton
    Left = 2527
  end
  object C362: TLabel
    Left = 2534
  end
  object C363: TButton
    Left = 2541
  end
  object C364: TLabel
    Left = 2548
  end
  object C365: TButton
    Left = 2555
  end
  object C366: TLabel
    Left = 2562
  end
  object C367: TButton
    Left = 2569
  end
  object C368: TLabel
    Left = 2576
  end
  object C369: TButton
    Left = 2583
  end
  object C370: TLabel
    Left = 2590
  end
  object C371: TButton
    Left = 2597
  end
  object C372: TLabel
    Left = 2604
  end
  object C373: TButton
    Left = 2611
  end
  object C374: TLabel
    Left = 2618
  end
  object C375: TButton
    Left = 2625
  end
  object C376: TLabel
    Left = 2632
  end
  object C377: TButton
    Left = 2639
  end
  object C378: TLabel
    Left = 2646
  end
  object C379: TButton
    Left = 2653
  end
  object C380: TLabel
    Left = 2660
  end
  object C381: TButton
    Left = 2667
  end
  object C382: TLabel
    Left = 2674
  end
  object C383: TButton
    Left = 2681
  end
  object C384: TLabel
    Left = 2688
  end
  object C385: TButton
    Left = 2695
  end
  object C386: TLabel
    Left = 2702
  end
  object C387: TButton
    Left = 2709
  end
  object C388: TLabel
    Left = 2716
  end
  object C389: TButton
    Left = 2723
  end
  object C390: TLabel
    Left = 2730
  end
  object C391: TButton
    Left = 2737
  end
  object C392: TLabel
    Left = 2744
  end
  object C393: TButton
    Left = 2751
  end
  object C394: TLabel
    Left = 2758
  end
  object C395: TButton
    Left = 2765
  end
  object C396: TLabel
    Left = 2772
  end
  object C397: TButton
    Left = 2779
  end
  object C398: TLabel
    Left = 2786
  end
  object C399: TButton
    Left = 2793
  end
  object C400: TLabel
    Left = 2800
  end
  object C401: TButton
    Left = 2807
  end
  object C402: TLabel
    Left = 2814
  end
  object C403: TButton
    Left = 2821
  end
  object C404: TLabel
    Left = 2828
  end
  object C405: TButton
    Left = 2835
  end
  object C406: TLabel
    Left = 2842
  end
  object C407: TButton
    Left = 2849
  end
  object C408: TLabel
    Left = 2856
  end
  object C409: TButton
    Left = 2863
  end
  object C410: TLabel
    Left = 2870
  end
  object C411: TButton
    Left = 2877
  end
  object C412: TLabel
    Left = 2884
  end
  object C413: TButton
    Left = 2891
  end
  object C414: TLabel
    Left = 2898
  end
  object C415: TButton
    Left = 2905
  end
  object C416: TLabel
    Left = 2912
  end
  object C417: TButton
    Left = 2919
  end
  object C418: TLabel
    Left = 2926
  end
  object C419: TButton
    Left = 2933
  end
  object C420: TLabel
    Left = 2940
  end
  object C421: TButton
    Left = 2947
  end
  object C422: TLabel
    Left = 2954
  end
  object C423: TButton
    Left = 2961
  end
  object C424: TLabel
    Left = 2968
  end
  object C425: TButton
    Left = 2975
  end
  object C426: TLabel
    Left = 2982
  end
  object C427: TButton
    Left = 2989
  end
  object C428: TLabel
    Left = 2996
  end
  object C429: TButton
    Left = 3003
  end
  object C430: TLabel
    Left = 3010
  end
  object C431: TButton
    Left = 3017
  end
  object C432: TLabel
    Left = 3024
  end
  object C433: TButton
    Left = 3031
  end
  object C434: TLabel
    Left = 3038
  end
  object C435: TButton
    Left = 3045
  end
  object C436: TLabel
    Left = 3052
  end
  object C437: TButton
    Left = 3059
  end
  object C438: TLabel
    Left = 3066
  end
  object C439: TButton
    Left = 3073
  end
  object C440: TLabel
    Left = 3080
  end
  object C441: TButton
    Left = 3087
  end
  object C442: TLabel
    Left = 3094
  end
  object C443: TButton
    Left = 3101
  end
  object C444: TLabel
    Left = 3108
  end
  object C445: TButton
    Left = 3115
  end
  object C446: TLabel
    Left = 3122
  end
  object C447: TButton
    Left = 3129
  end
  object C448: TLabel
    Left = 3136
  end
  object C449: TButton
    Left = 3143
  end
  object C450: TLabel
    Left = 3150
  end
  object C451: TButton
    Left = 3157
  end
  object C452: TLabel
    Left = 3164
  end
  object C453: TButton
    Left = 3171
  end
  object C454: TLabel
    Left = 3178
  end
  object C455: TButton
    Left = 3185
  end
  object C456: TLabel
    Left = 3192
  end
  object C457: TButton
    Left = 3199
  end
  object C458: TLabel
    Left = 3206
  end
  object C459: TButton
    Left = 3213
  end
  object C460: TLabel
    Left = 3220
  end
  object C461: TButton
    Left = 3227
  end
  object C462: TLabel
    Left = 3234
  end
  object C463: TButton
    Left = 3241
  end
  object C464: TLabel
    Left = 3248
  end
  object C465: TButton
    Left = 3255
  end
  object C466: TLabel
    Left = 3262
  end
  object C467: TButton
    Left = 3269
  end
  object C468: TLabel
    Left = 3276
  end
  object C469: TButton
    Left = 3283
  end
  object C470: TLabel
    Left = 3290
  end
  object C471: TButton
    Left = 3297
  end
  object C472: TLabel
    Left = 3304
  end
  object C473: TButton
    Left = 3311
  end
  object C474: TLabel
    Left = 3318
  end
  object C475: TButton
    Left = 3325
  end
  object C476: TLabel
    Left = 3332
  end
  object C477: TButton
    Left = 3339
  end
  object C478: TLabel
    Left = 3346
  end
  object C479: TButton
    Left = 3353
  end
  object C480: TLabel
    Left = 3360
  end
  object C481: TButton
    Left = 3367
  end
  object C482: TLabel
    Left = 3374
  end
  object C483: TButton
    Left = 3381
  end
  object C484: TLabel
    Left = 3388
  end
  object C485: TButton
    Left = 3395
  end
  object C486: TLabel
    Left = 3402
  end
  object C487: TButton
    Left = 3409
  end
  object C488: TLabel
    Left = 3416
  end
  object C489: TButton
    Left = 3423
  end
  object C490: TLabel
    Left = 3430
  end
  object C491: TButton
    Left = 3437
  end
  object C492: TLabel
    Left = 3444
  end
  object C493: TButton
    Left = 3451
  end
  object C494: TLabel
    Left = 3458
  end
  object C495: TButton
    Left = 3465
  end
  object C496: TLabel
    Left = 3472
  end
  object C497: TButton
    Left = 3479
  end
  object C498: TLabel
    Left = 3486
  end
  object C499: TButton
    Left = 3493
  end
  object C500: TLabel
    Left = 3500
  end
  object C501: TButton
    Left = 3507
  end
  object C502: TLabel
    Left = 3514
  end
  object C503: TButton
    Left = 3521
  end
  object C504: TLabel
    Left = 3528
  end
  object C505: TButton
    Left = 3535
  end
  object C506: TLabel
    Left = 3542
  end
  object C507: TButton
    Left = 3549
  end
  object C508: TLabel
    Left = 3556
  end
  object C509: TButton
    Left = 3563
  end
  object C510: TLabel
    Left = 3570
  end
  object C511: TButton
    Left = 3577
  end
  object C512: TLabel
    Left = 3584
  end
  object C513: TButton
    Left = 3591
  end
  object C514: TLabel
    Left = 3598
  end
  object C515: TButton
    Left = 3605
  end
  object C516: TLabel
    Left = 3612
  end
  object C517: TButton
    Left = 3619
  end
  object C518: TLabel
    Left = 3626
  end
  object C519: TButton
    Left = 3633
  end
  object C520: TLabel
    Left = 3640
  end
  object C521: TButton
    Left = 3647
  end
  object C522: TLabel
    Left = 3654
  end
  object C523: TButton
    Left = 3661
  end
  object C524: TLabel
    Left = 3668
  end
  object C525: TButton
    Left = 3675
  end
  object C526: TLabel
    Left = 3682
  end
  object C527: TButton
    Left = 3689
  end
  object C528: TLabel
    Left = 3696
  end
  object C529: TButton
    Left = 3703
  end
  object C530: TLabel
    Left = 3710
  end
  object C531: TButton
    Left = 3717
  end
  object C532: TLabel
    Left = 3724
  end
  object C533: TButton
    Left = 3731
  end
  object C534: TLabel
    Left = 3738
  end
  object C535: TButton
    Left = 3745
  end
  object C536: TLabel
    Left = 3752
  end
  object C537: TButton
    Left = 3759
  end
  object C538: TLabel
    Left = 3766
  end
  object C539: TButton
    Left = 3773
  end
  object C540: TLabel
    Left = 3780
  end
  object C541: TButton
    Left = 3787
  end
  object C542: TLabel
    Left = 3794
  end
  object C543: TButton
    Left = 3801
  end
  object C544: TLabel
    Left = 3808
  end
  object C545: TButton
    Left = 3815
  end
  object C546: TLabel
    Left = 3822
  end
  object C547: TButton
    Left = 3829
  end
  object C548: TLabel
    Left = 3836
  end
  object C549: TButton
    Left = 3843
  end
  object C550: TLabel
    Left = 3850
  end
  object C551: TButton
    Left = 3857
  end
  object C552: TLabel
    Left = 3864
  end
  object C553: TButton
    Left = 3871
  end
  object C554: TLabel
    Left = 3878
  end
  object C555: TButton
    Left = 3885
  end
  object C556: TLabel
    Left = 3892
  end
  object C557: TButton
    Left = 3899
  end
  object C558: TLabel
    Left = 3906
  end
  object C559: TButton
    Left = 3913
  end
  object C560: TLabel
    Left = 3920
  end
  object C561: TButton
    Left = 3927
  end
  object C562: TLabel
    Left = 3934
  end
  object C563: TButton
    Left = 3941
  end
  object C564: TLabel
    Left = 3948
  end
  object C565: TButton
    Left = 3955
  end
  object C566: TLabel
    Left = 3962
  end
  object C567: TButton
    Left = 3969
  end
  object C568: TLabel
    Left = 3976
  end
  object C569: TButton
    Left = 3983
  end
  object C570: TLabel
    Left = 3990
  end
  object C571: TButton
    Left = 3997
  end
  object C572: TLabel
    Left = 4004
  end
  object C573: TButton
    Left = 4011
  end
  object C574: TLabel
    Left = 4018
  end
  object C575: TButton
    Left = 4025
  end
  object C576: TLabel
    Left = 4032
  end
  object C577: TButton
    Left = 4039
  end
  object C578: TLabel
    Left = 4046
  end
  object C579: TButton
    Left = 4053
  end
  object C580: TLabel
    Left = 4060
  end
  object C581: TButton
    Left = 4067
  end
  object C582: TLabel
    Left = 4074
  end
  object C583: TButton
    Left = 4081
  end
  object C584: TLabel
    Left = 4088
  end
  object C585: TButton
    Left = 4095
  end
  object C586: TLabel
    Left = 4102
  end
  object C587: TButton
    Left = 4109
  end
  object C588: TLabel
    Left = 4116
  end
  object C589: TButton
    Left = 4123
  end
  object C590: TLabel
    Left = 4130
  end
  object C591: TButton
    Left = 4137
  end
  object C592: TLabel
    Left = 4144
  end
  object C593: TButton
    Left = 4151
  end
  object C594: TLabel
    Left = 4158
  end
  object C595: TButton
    Left = 4165
  end
  object C596: TLabel
    Left = 4172
  end
  object C597: TButton
    Left = 4179
  end
  object C598: TLabel
    Left = 4186
  end
  object C599: TButton
    Left = 4193
  end
  object C600: TLabel
    Left = 4200
  end
  object C601: TButton
    Left = 4207
  end
  object C602: TLabel
    Left = 4214
  end
  object C603: TButton
    Left = 4221
  end
  object C604: TLabel
    Left = 4228
  end
  object C605: TButton
    Left = 4235
  end
  object C606: TLabel
    Left = 4242
  end
  object C607: TButton
    Left = 4249
  end
  object C608: TLabel
    Left = 4256
  end
  object C609: TButton
    Left = 4263
  end
  object C610: TLabel
    Left = 4270
  end
  object C611: TButton
    Left = 4277
  end
  object C612: TLabel
    Left = 4284
  end
  object C613: TButton
    Left = 4291
  end
  object C614: TLabel
    Left = 4298
  end
  object C615: TButton
    Left = 4305
  end
  object C616: TLabel
    Left = 4312
  end
  object C617: TButton
    Left = 4319
  end
  object C618: TLabel
    Left = 4326
  end
  object C619: TButton
    Left = 4333
  end
  object C620: TLabel
    Left = 4340
  end
  object C621: TButton
    Left = 4347
  end
  object C622: TLabel
    Left = 4354
  end
  object C623: TButton
    Left = 4361
  end
  object C624: TLabel
    Left = 4368
  end
  object C625: TButton
    Left = 4375
  end
  object C626: TLabel
    Left = 4382
  end
  object C627: TButton
    Left = 4389
  end
  object C628: TLabel
    Left = 4396
  end
  object C629: TButton
    Left = 4403
  end
  object C630: TLabel
    Left = 4410
  end
  object C631: TButton
    Left = 4417
  end
  object C632: TLabel
    Left = 4424
  end
  object C633: TButton
    Left = 4431
  end
  object C634: TLabel
    Left = 4438
  end
  object C635: TButton
    Left = 4445
  end
  object C636: TLabel
    Left = 4452
  end
  object C637: TButton
    Left = 4459
  end
  object C638: TLabel
    Left = 4466
  end
  object C639: TButton
    Left = 4473
  end
  object C640: TLabel
    Left = 4480
  end
  object C641: TButton
    Left = 4487
  end
  object C642: TLabel
    Left = 4494
  end
  object C643: TButton
    Left = 4501
  end
  object C644: TLabel
    Left = 4508
  end
  object C645: TButton
    Left = 4515
  end
  object C646: TLabel
    Left = 4522
  end
  object C647: TButton
    Left = 4529
  end
  object C648: TLabel
    Left = 4536
  end
  object C649: TButton
    Left = 4543
  end
  object C650: TLabel
    Left = 4550
  end
  object C651: TButton
    Left = 4557
  end
  object C652: TLabel
    Left = 4564
  end
  object C653: TButton
    Left = 4571
  end
  object C654: TLabel
    Left = 4578
  end
  object C655: TButton
    Left = 4585
  end
  object C656: TLabel
    Left = 4592
  end
  object C657: TButton
    Left = 4599
  end
  object C658: TLabel
    Left = 4606
  end
  object C659: TButton
    Left = 4613
  end
  object C660: TLabel
    Left = 4620
  end
  object C661: TButton
    Left = 4627
  end
  object C662: TLabel
    Left = 4634
  end
  object C663: TButton
    Left = 4641
  end
  object C664: TLabel
    Left = 4648
  end
  object C665: TButton
    Left = 4655
  end
  object C666: TLabel
    Left = 4662
  end
  object C667: TButton
    Left = 4669
  end
  object C668: TLabel
    Left = 4676
  end
  object C669: TButton
    Left = 4683
  end
  object C670: TLabel
    Left = 4690
  end
  object C671: TButton
    Left = 4697
  end
  object C672: TLabel
    Left = 4704
  end
  object C673: TButton
    Left = 4711
  end
  object C674: TLabel
    Left = 4718
  end
  object C675: TButton
    Left = 4725
  end
  object C676: TLabel
    Left = 4732
  end
  object C677: TButton
    Left = 4739
  end
  object C678: TLabel
    Left = 4746
  end
  object C679: TButton
    Left = 4753
  end
  object C680: TLabel
    Left = 4760
  end
  object C681: TButton
    Left = 4767
  end
  object C682: TLabel
    Left = 4774
  end
  object C683: TButton
    Left = 4781
  end
  object C684: TLabel
    Left = 4788
  end
  object C685: TButton
    Left = 4795
  end
  object C686: TLabel
    Left = 4802
  end
  object C687: TButton
    Left = 4809
  end
  object C688: TLabel
    Left = 4816
  end
  object C689: TButton
    Left = 4823
  end
  object C690: TLabel
    Left = 4830
  end
  object C691: TButton
    Left = 4837
  end
  object C692: TLabel
    Left = 4844
  end
  object C693: TButton
    Left = 4851
  end
  object C694: TLabel
    Left = 4858
  end
  object C695: TButton
    Left = 4865
  end
  object C696: TLabel
    Left = 4872
  end
  object C697: TButton
    Left = 4879
  end
  object C698: TLabel
    Left = 4886
  end
  object C699: TButton
    Left = 4893
  end
  object C700: TLabel
    Left = 4900
  end
  object C701: TButton
    Left = 4907
  end
  object C702: TLabel
    Left = 4914
  end
  object C703: TButton
    Left = 4921
  end
  object C704: TLabel
    Left = 4928
  end
  object C705: TButton
    Left = 4935
  end
  object C706: TLabel
    Left = 4942
  end
  object C707: TButton
    Left = 4949
  end
  object C708: TLabel
    Left = 4956
  end
  object C709: TButton
    Left = 4963
  end
  object C710: TLabel
    Left = 4970
  end
  object C711: TButton
    Left = 4977
  end
  object C712: TLabel
    Left = 4984
  end
  object C713: TButton
    Left = 4991
  end
  object C714: TLabel
    Left = 4998
  end
  object C715: TButton
    Left = 5005
  end
  object C716: TLabel
    Left = 5012
  end
  object C717: TButton
    Left = 5019
  end
  object C718: TLabel
    Left = 5026
  end
  object C719: TButton
    Left = 5033
  end
  object C720: TLabel
    Left = 5040
  end
  object C721: TButton
    Left = 5047
  end
  object C722: TLabel
    Left = 5054
  end
  object C723: TButton
    Left = 5061
  end
  object C724: TLabel
    Left = 5068
  end
  object C725: TButton
    Left = 5075
  end
  object C726: TLabel
    Left = 5082
  end
  object C727: TButton
    Left = 5089
  end
  object C728: TLabel
    Left = 5096
  end
  object C729: TButton
    Left = 5103
  end
  object C730: TLabel
    Left = 5110
  end
  object C731: TButton
    Left = 5117
  end
  object C732: TLabel
    Left = 5124
  end
  object C733: TButton
    Left = 5131
  end
  object C734: TLabel
    Left = 5138
  end
  object C735: TButton
    Left = 5145
  end
  object C736: TLabel
    Left = 5152
  end
  object C737: TButton
    Left = 5159
  end
  object C738: TLabel
    Left = 5166
  end
  object C739: TButton
    Left = 5173
  end
  object C740: TLabel
    Left = 5180
  end
  object C741: TButton
    Left = 5187
  end
  object C742: TLabel
    Left = 5194
  end
  object C743: TButton
    Left = 5201
  end
  object C744: TLabel
    Left = 5208
  end
  object C745: TButton
    Left = 5215
  end
  object C746: TLabel
    Left = 5222
  end
  object C747: TButton
    Left = 5229
  end
  object C748: TLabel
    Left = 5236
  end
  object C749: TButton
    Left = 5243
  end
  object C750: TLabel
    Left = 5250
  end
  object C751: TButton
    Left = 5257
  end
  object C752: TLabel
    Left = 5264
  end
  object C753: TButton
    Left = 5271
  end
  object C754: TLabel
    Left = 5278
  end
  object C755: TButton
    Left = 5285
  end
  object C756: TLabel
    Left = 5292
  end
  object C757: TButton
    Left = 5299
  end
  object C758: TLabel
    Left = 5306
  end
  object C759: TButton
    Left = 5313
  end
  object C760: TLabel
    Left = 5320
  end
  object C761: TButton
    Left = 5327
  end
  object C762: TLabel
    Left = 5334
  end
  object C763: TButton
    Left = 5341
  end
  object C764: TLabel
    Left = 5348
  end
  object C765: TButton
    Left = 5355
  end
  object C766: TLabel
    Left = 5362
  end
  object C767: TButton
    Left = 5369
  end
  object C768: TLabel
    Left = 5376
  end
  object C769: TButton
    Left = 5383
  end
  object C770: TLabel
    Left = 5390
  end
  object C771: TButton
    Left = 5397
  end
  object C772: TLabel
    Left = 5404
  end
  object C773: TButton
    Left = 5411
  end
  object C774: TLabel
    Left = 5418
  end
  object C775: TButton
    Left = 5425
  end
  object C776: TLabel
    Left = 5432
  end
  object C777: TButton
    Left = 5439
  end
  object C778: TLabel
    Left = 5446
  end
  object C779: TButton
    Left = 5453
  end
  object C780: TLabel
    Left = 5460
  end
  object C781: TButton
    Left = 5467
  end
  object C782: TLabel
    Left = 5474
  end
  object C783: TButton
    Left = 5481
  end
  object C784: TLabel
    Left = 5488
  end
  object C785: TButton
    Left = 5495
  end
  object C786: TLabel
    Left = 5502
  end
  object C787: TButton
    Left = 5509
  end
  object C788: TLabel
    Left = 5516
  end
  object C789: TButton
    Left = 5523
  end
  object C790: TLabel
    Left = 5530
  end
  object C791: TButton
    Left = 5537
  end
  object C792: TLabel
    Left = 5544
  end
  object C793: TButton
    Left = 5551
  end
  object C794: TLabel
    Left = 5558
  end
  object C795: TButton
    Left = 5565
  end
  object C796: TLabel
    Left = 5572
  end
  object C797: TButton
    Left = 5579
  end
  object C798: TLabel
    Left = 5586
  end
  object C799: TButton
    Left = 5593
  end
  object C800: TLabel
    Left = 5600
  end
  object C801: TButton
    Left = 5607
  end
  object C802: TLabel
    Left = 5614
  end
  object C803: TButton
    Left = 5621
  end
  object C804: TLabel
    Left = 5628
  end
  object C805: TButton
    Left = 5635
  end
  object C806: TLabel
    Left = 5642
  end
  object C807: TButton
    Left = 5649
  end
  object C808: TLabel
    Left = 5656
  end
  object C809: TButton
    Left = 5663
  end
  object C810: TLabel
    Left = 5670
  end
  object C811: TButton
    Left = 5677
  end
  object C812: TLabel
    Left = 5684
  end
  object C813: TButton
    Left = 5691
  end
  object C814: TLabel
    Left = 5698
  end
  object C815: TButton
    Left = 5705
  end
  object C816: TLabel
    Left = 5712
  end
  object C817: TButton
    Left = 5719
  end
  object C818: TLabel
    Left = 5726
  end
  object C819: TButton
    Left = 5733
  end
  object C820: TLabel
    Left = 5740
  end
  object C821: TButton
    Left = 5747
  end
  object C822: TLabel
    Left = 5754
  end
  object C823: TButton
    Left = 5761
  end
  object C824: TLabel
    Left = 5768
  end
  object C825: TButton
    Left = 5775
  end
  object C826: TLabel
    Left = 5782
  end
  object C827: TButton
    Left = 5789
  end
  object C828: TLabel
    Left = 5796
  end
  object C829: TButton
    Left = 5803
  end
  object C830: TLabel
    Left = 5810
  end
  object C831: TButton
    Left = 5817
  end
  object C832: TLabel
    Left = 5824
  end
  object C833: TButton
    Left = 5831
  end
  object C834: TLabel
    Left = 5838
  end
  object C835: TButton
    Left = 5845
  end
  object C836: TLabel
    Left = 5852
  end
  object C837: TButton
    Left = 5859
  end
  object C838: TLabel
    Left = 5866
  end
  object C839: TButton
    Left = 5873
  end
  object C840: TLabel
    Left = 5880
  end
  object C841: TButton
    Left = 5887
  end
  object C842: TLabel
    Left = 5894
  end
  object C843: TButton
    Left = 5901
  end
  object C844: TLabel
    Left = 5908
  end
  object C845: TButton
    Left = 5915
  end
  object C846: TLabel
    Left = 5922
  end
  object C847: TButton
    Left = 5929
  end
  object C848: TLabel
    Left = 5936
  end
  object C849: TButton
    Left = 5943
  end
  object C850: TLabel
    Left = 5950
  end
  object C851: TButton
    Left = 5957
  end
  object C852: TLabel
    Left = 5964
  end
  object C853: TButton
    Left = 5971
  end
  object C854: TLabel
    Left = 5978
  end
  object C855: TButton
    Left = 5985
  end
  object C856: TLabel
    Left = 5992
  end
  object C857: TButton
    Left = 5999
  end
  object C858: TLabel
    Left = 6006
  end
  object C859: TButton
    Left = 6013
  end
  object C860: TLabel
    Left = 6020
  end
  object C861: TButton
    Left = 6027
  end
  object C862: TLabel
    Left = 6034
  end
  object C863: TButton
    Left = 6041
  end
  object C864: TLabel
    Left = 6048
  end
  object C865: TButton
    Left = 6055
  end
  object C866: TLabel
    Left = 6062
  end
  object C867: TButton
    Left = 6069
  end
  object C868: TLabel
    Left = 6076
  end
  object C869: TButton
    Left = 6083
  end
  object C870: TLabel
    Left = 6090
  end
  object C871: TButton
    Left = 6097
  end
  object C872: TLabel
    Left = 6104
  end
  object C873: TButton
    Left = 6111
  end
  object C874: TLabel
    Left = 6118
  end
  object C875: TButton
    Left = 6125
  end
  object C876: TLabel
    Left = 6132
  end
  object C877: TButton
    Left = 6139
  end
  object C878: TLabel
    Left = 6146
  end
  object C879: TButton
    Left = 6153
  end
  object C880: TLabel
    Left = 6160
  end
  object C881: TButton
    Left = 6167
  end
  object C882: TLabel
    Left = 6174
  end
  object C883: TButton
    Left = 6181
  end
  object C884: TLabel
    Left = 6188
  end
  object C885: TButton
    Left = 6195
  end
  object C886: TLabel
    Left = 6202
  end
  object C887: TButton
    Left = 6209
  end
  object C888: TLabel
    Left = 6216
  end
  object C889: TButton
    Left = 6223
  end
  object C890: TLabel
    Left = 6230
  end
  object C891: TButton
    Left = 6237
  end
  object C892: TLabel
    Left = 6244
  end
  object C893: TButton
    Left = 6251
  end
  object C894: TLabel
    Left = 6258
  end
  object C895: TButton
    Left = 6265
  end
  object C896: TLabel
    Left = 6272
  end
  object C897: TButton
    Left = 6279
  end
  object C898: TLabel
    Left = 6286
  end
  object C899: TButton
    Left = 6293
  end
  object C900: TLabel
    Left = 6300
  end
  object C901: TButton
    Left = 6307
  end
  object C902: TLabel
    Left = 6314
  end
  object C903: TButton
    Left = 6321
  end
  object C904: TLabel
    Left = 6328
  end
  object C905: TButton
    Left = 6335
  end
  object C906: TLabel
    Left = 6342
  end
  object C907: TButton
    Left = 6349
  end
  object C908: TLabel
    Left = 6356
  end
  object C909: TButton
    Left = 6363
  end
  object C910: TLabel
    Left = 6370
  end
  object C911: TButton
    Left = 6377
  end
  object C912: TLabel
    Left = 6384
  end
  object C913: TButton
    Left = 6391
  end
  object C914: TLabel
    Left = 6398
  end
  object C915: TButton
    Left = 6405
  end
  object C916: TLabel
    Left = 6412
  end
  object C917: TButton
    Left = 6419
  end
  object C918: TLabel
    Left = 6426
  end
  object C919: TButton
    Left = 6433
  end
  object C920: TLabel
    Left = 6440
  end
  object C921: TButton
    Left = 6447
  end
  object C922: TLabel
    Left = 6454
  end
  object C923: TButton
    Left = 6461
  end
  object C924: TLabel
    Left = 6468
  end
  object C925: TButton
    Left = 6475
  end
  object C926: TLabel
    Left = 6482
  end
  object C927: TButton
    Left = 6489
  end
  object C928: TLabel
    Left = 6496
  end
  object C929: TButton
    Left = 6503
  end
  object C930: TLabel
    Left = 6510
  end
  object C931: TButton
    Left = 6517
  end
  object C932: TLabel
    Left = 6524
  end
  object C933: TButton
    Left = 6531
  end
  object C934: TLabel
    Left = 6538
  end
  object C935: TButton
    Left = 6545
  end
  object C936: TLabel
    Left = 6552
  end
  object C937: TButton
    Left = 6559
  end
  object C938: TLabel
    Left = 6566
  end
  object C939: TButton
    Left = 6573
  end
  object C940: TLabel
    Left = 6580
  end
  object C941: TButton
    Left = 6587
  end
  object C942: TLabel
    Left = 6594
  end
  object C943: TButton
    Left = 6601
  end
  object C944: TLabel
    Left = 6608
  end
  object C945: TButton
    Left = 6615
  end
  object C946: TLabel
    Left = 6622
  end
  object C947: TButton
    Left = 6629
  end
  object C948: TLabel
    Left = 6636
  end
  object C949: TButton
    Left = 6643
  end
  object C950: TLabel
    Left = 6650
  end
  object C951: TButton
    Left = 6657
  end
  object C952: TLabel
    Left = 6664
  end
  object C953: TButton
    Left = 6671
  end
  object C954: TLabel
    Left = 6678
  end
  object C955: TButton
    Left = 6685
  end
  object C956: TLabel
    Left = 6692
  end
  object C957: TButton
    Left = 6699
  end
  object C958: TLabel
    Left = 6706
  end
  object C959: TButton
    Left = 6713
  end
  object C960: TLabel
    Left = 6720
  end
  object C961: TButton
    Left = 6727
  end
  object C962: TLabel
    Left = 6734
  end
  object C963: TButton
    Left = 6741
  end
  object C964: TLabel
    Left = 6748
  end
  object C965: TButton
    Left = 6755
  end
  object C966: TLabel
    Left = 6762
  end
  object C967: TButton
    Left = 6769
  end
  object C968: TLabel
    Left = 6776
  end
  object C969: TButton
    Left = 6783
  end
  object C970: TLabel
    Left = 6790
  end
  object C971: TButton
    Left = 6797
  end
  object C972: TLabel
    Left = 6804
  end
  object C973: TButton
    Left = 6811
  end
  object C974: TLabel
    Left = 6818
  end
  object C975: TButton
    Left = 6825
  end
  object C976: TLabel
    Left = 6832
  end
  object C977: TButton
    Left = 6839
  end
  object C978: TLabel
    Left = 6846
  end
  object C979: TButton
    Left = 6853
  end
  object C980: TLabel
    Left = 6860
  end
  object C981: TButton
    Left = 6867
  end
  object C982: TLabel
    Left = 6874
  end
  object C983: TButton
    Left = 6881
  end
  object C984: TLabel
    Left = 6888
  end
  object C985: TButton
    Left = 6895
  end
  object C986: TLabel
    Left = 6902
  end
  object C987: TButton
    Left = 6909
  end
  object C988: TLabel
    Left = 6916
  end
  object C989: TButton
    Left = 6923
  end
  object C990: TLabel
    Left = 6930
  end
  object C991: TButton
    Left = 6937
  end
  object C992: TLabel
    Left = 6944
  end
  object C993: TButton
    Left = 6951
  end
  object C994: TLabel
    Left = 6958
  end
  object C995: TButton
    Left = 6965
  end
  object C996: TLabel
    Left = 6972
  end
  object C997: TButton
    Left = 6979
  end
  object C998: TLabel
    Left = 6986
  end
  object C999: TButton
    Left = 6993
  end
  object C1000: TLabel
    Left = 7000
  end
  object C1001: TButton
    Left = 7007
  end
  object C1002: TLabel
    Left = 7014
  end
  object C1003: TButton
    Left = 7021
  end
  object C1004: TLabel
    Left = 7028
  end
  object C1005: TButton
    Left = 7035
  end
  object C1006: TLabel
    Left = 7042
  end
  object C1007: TButton
    Left = 7049
  end
  object C1008: TLabel
    Left = 7056
  end
  object C1009: TButton
    Left = 7063
  end
  object C1010: TLabel
    Left = 7070
  end
  object C1011: TButton
    Left = 7077
  end
  object C1012: TLabel
    Left = 7084
  end
  object C1013: TButton
    Left = 7091
  end
  object C1014: TLabel
    Left = 7098
  end
  object C1015: TButton
    Left = 7105
  end
  object C1016: TLabel
    Left = 7112
  end
  object C1017: TButton
    Left = 7119
  end
  object C1018: TLabel
    Left = 7126
  end
  object C1019: TButton
    Left = 7133
  end
  object C1020: TLabel
    Left = 7140
  end
  object C1021: TButton
    Left = 7147
  end
  object C1022: TLabel
    Left = 7154
  end
  object C1023: TButton
    Left = 7161
  end
  object C1024: TLabel
    Left = 7168
  end
  object C1025: TButton
    Left = 7175
  end
  object C1026: TLabel
    Left = 7182
  end
  object C1027: TButton
    Left = 7189
  end
  object C1028: TLabel
    Left = 7196
  end
  object C1029: TButton
    Left = 7203
  end
  object C1030: TLabel
    Left = 7210
  end
  object C1031: TButton
    Left = 7217
  end
  object C1032: TLabel
    Left = 7224
  end
  object C1033: TButton
    Left = 7231
  end
  object C1034: TLabel
    Left = 7238
  end
  object C1035: TButton
    Left = 7245
  end
  object C1036: TLabel
    Left = 7252
  end
  object C1037: TButton
    Left = 7259
  end
  object C1038: TLabel
    Left = 7266
  end
  object C1039: TButton
    Left = 7273
  end
  object C1040: TLabel
    Left = 7280
  end
  object C1041: TButton
    Left = 7287
  end
  object C1042: TLabel
    Left = 7294
  end
  object C1043: TButton
    Left = 7301
  end
  object C1044: TLabel
    Left = 7308
  end
  object C1045: TButton
    Left = 7315
  end
  object C1046: TLabel
    Left = 7322
  end
  object C1047: TButton
    Left = 7329
  end
  object C1048: TLabel
    Left = 7336
  end
  object C1049: TButton
    Left = 7343
  end
  object C1050: TLabel
    Left = 7350
  end
  object C1051: TButton
    Left = 7357
  end
  object C1052: TLabel
    Left = 7364
  end
  object C1053: TButton
    Left = 7371
  end
  object C1054: TLabel
    Left = 7378
  end
  object C1055: TButton
    Left = 7385
  end
  object C1056: TLabel
    Left = 7392
  end
  object C1057: TButton
    Left = 7399
  end
  object C1058: TLabel
    Left = 7406
  end
  object C1059: TButton
    Left = 7413
  end
  object C1060: TLabel
    Left = 7420
  end
  object C1061: TButton
    Left = 7427
  end
  object C1062: TLabel
    Left = 7434
  end
  object C1063: TButton
    Left = 7441
  end
  object C1064: TLabel
    Left = 7448
  end
  object C1065: TButton
    Left = 7455
  end
  object C1066: TLabel
    Left = 7462
  end
  object C1067: TButton
    Left = 7469
  end
  object C1068: TLabel
    Left = 7476
  end
  object C1069: TButton
    Left = 7483
  end
  object C1070: TLabel
    Left = 7490
  end
  object C1071: TButton
    Left = 7497
  end
  object C1072: TLabel
    Left = 7504
  end
  object C1073: TButton
    Left = 7511
  end
  object C1074: TLabel
    Left = 7518
  end
  object C1075: TButton
    Left = 7525
  end
  object C1076: TLabel
    Left = 7532
  end
  object C1077: TButton
    Left = 7539
  end
  object C1078: TLabel
    Left = 7546
  end
  object C1079: TButton
    Left = 7553
  end
  object C1080: TLabel
    Left = 7560
  end
  object C1081: TButton
    Left = 7567
  end
  object C1082: TLabel
    Left = 7574
  end
  object C1083: TButton
    Left = 7581
  end
  object C1084: TLabel
    Left = 7588
  end
  object C1085: TButton
    Left = 7595
  end
  object C1086: TLabel
    Left = 7602
  end
  object C1087: TButton
    Left = 7609
  end
  object C1088: TLabel
    Left = 7616
  end
  object C1089: TButton
    Left = 7623
  end
  object C1090: TLabel
    Left = 7630
  end
  object C1091: TButton
    Left = 7637
  end
  object C1092: TLabel
    Left = 7644
  end
  object C1093: TButton
    Left = 7651
  end
  object C1094: TLabel
    Left = 7658
  end
  object C1095: TButton
    Left = 7665
  end
  object C1096: TLabel
    Left = 7672
  end
  object C1097: TButton
    Left = 7679
  end
  object C1098: TLabel
    Left = 7686
  end
  object C1099: TButton
    Left = 7693
  end
  object C1100: TLabel
    Left = 7700
  end
  object C1101: TButton
    Left = 7707
  end
  object C1102: TLabel
    Left = 7714
  end
  object C1103: TButton
    Left = 7721
  end
  object C1104: TLabel
    Left = 7728
  end
  object C1105: TButton
    Left = 7735
  end
  object C1106: TLabel
    Left = 7742
  end
  object C1107: TButton
    Left = 7749
  end
  object C1108: TLabel
    Left = 7756
  end
  object C1109: TButton
    Left = 7763
  end
  object C1110: TLabel
    Left = 7770
  end
  object C1111: TButton
    Left = 7777
  end
  object C1112: TLabel
    Left = 7784
  end
  object C1113: TButton
    Left = 7791
  end
  object C1114: TLabel
    Left = 7798
  end
  object C1115: TButton
    Left = 7805
  end
  object C1116: TLabel
    Left = 7812
  end
  object C1117: TButton
    Left = 7819
  end
  object C1118: TLabel
    Left = 7826
  end
  object C1119: TButton
    Left = 7833
  end
  object C1120: TLabel
    Left = 7840
  end
  object C1121: TButton
    Left = 7847
  end
  object C1122: TLabel
    Left = 7854
  end
  object C1123: TButton
    Left = 7861
  end
  object C1124: TLabel
    Left = 7868
  end
  object C1125: TButton
    Left = 7875
  end
  object C1126: TLabel
    Left = 7882
  end
  object C1127: TButton
    Left = 7889
  end
  object C1128: TLabel
    Left = 7896
  end
  object C1129: TButton
    Left = 7903
  end
  object C1130: TLabel
    Left = 7910
  end
  object C1131: TButton
    Left = 7917
  end
  object C1132: TLabel
    Left = 7924
  end
  object C1133: TButton
    Left = 7931
  end
  object C1134: TLabel
    Left = 7938
  end
  object C1135: TButton
    Left = 7945
  end
  object C1136: TLabel
    Left = 7952
  end
  object C1137: TButton
    Left = 7959
  end
  object C1138: TLabel
    Left = 7966
  end
  object C1139: TButton
    Left = 7973
  end
  object C1140: TLabel
    Left = 7980
  end
  object C1141: TButton
    Left = 7987
  end
  object C1142: TLabel
    Left = 7994
  end
  object C1143: TButton
    Left = 8001
  end
  object C1144: TLabel
    Left = 8008
  end
  object C1145: TButton
    Left = 8015
  end
  object C1146: TLabel
    Left = 8022
  end
  object C1147: TButton
    Left = 8029
  end
  object C1148: TLabel
    Left = 8036
  end
  object C1149: TButton
    Left = 8043
  end
  object C1150: TLabel
    Left = 8050
  end
  object C1151: TButton
    Left = 8057
  end
  object C1152: TLabel
    Left = 8064
  end
  object C1153: TButton
    Left = 8071
  end
  object C1154: TLabel
    Left = 8078
  end
  object C1155: TButton
    Left = 8085
  end
  object C1156: TLabel
    Left = 8092
  end
  object C1157: TButton
    Left = 8099
  end
  object C1158: TLabel
    Left = 8106
  end
  object C1159: TButton
    Left = 8113
  end
  object C1160: TLabel
    Left = 8120
  end
  object C1161: TButton
    Left = 8127
  end
  object C1162: TLabel
    Left = 8134
  end
  object C1163: TButton
    Left = 8141
  end
  object C1164: TLabel
    Left = 8148
  end
  object C1165: TButton
    Left = 8155
  end
  object C1166: TLabel
    Left = 8162
  end
  object C1167: TButton
    Left = 8169
  end
  object C1168: TLabel
    Left = 8176
  end
  object C1169: TButton
    Left = 8183
  end
  object C1170: TLabel
    Left = 8190
  end
  object C1171: TButton
    Left = 8197
  end
  object C1172: TLabel
    Left = 8204
  end
  object C1173: TButton
    Left = 8211
  end
  object C1174: TLabel
    Left = 8218
  end
  object C1175: TButton
    Left = 8225
  end
  object C1176: TLabel
    Left = 8232
  end
  object C1177: TButton
    Left = 8239
  end
  object C1178: TLabel
    Left = 8246
  end
  object C1179: TButton
    Left = 8253
  end
  object C1180: TLabel
    Left = 8260
  end
  object C1181: TButton
    Left = 8267
  end
  object C1182: TLabel
    Left = 8274
  end
  object C1183: TButton
    Left = 8281
  end
  object C1184: TLabel
    Left = 8288
  end
  object C1185: TButton
    Left = 8295
  end
  object C1186: TLabel
    Left = 8302
  end
  object C1187: TButton
    Left = 8309
  end
  object C1188: TLabel
    Left = 8316
  end
  object C1189: TButton
    Left = 8323
  end
  object C1190: TLabel
    Left = 8330
  end
  object C1191: TButton
    Left = 8337
  end
  object C1192: TLabel
    Left = 8344
  end
  object C1193: TButton
    Left = 8351
  end
  object C1194: TLabel
    Left = 8358
  end
  object C1195: TButton
    Left = 8365
  end
  object C1196: TLabel
    Left = 8372
  end
  object C1197: TButton
    Left = 8379
  end
  object C1198: TLabel
    Left = 8386
  end
  object C1199: TButton
    Left = 8393
  end
  object C1200: TLabel
    Left = 8400
  end
end
