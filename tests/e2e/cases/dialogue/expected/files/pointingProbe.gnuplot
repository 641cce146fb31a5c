#########################
# switch #   2
set xrange [ 43205.74: 43213.74]
set yrange [ -3: 3]
set xlabel "UT time (sec)"
set ylabel "Position offset (arcsec)"
set title "pos.dat --- switch #   2"
set arrow from 43208.04,-3 to  43208.04,3 nohead lt 0
set arrow from 43208.54,-3 to  43208.54,3 nohead lt 0
set arrow from 43208.54,0.6 to  43210.54,0.6 nohead lt 0
set arrow from 43208.54,-0.6 to  43210.54,-0.6 nohead lt 0
plot "pointingProbePlot.dat" using ($01):($02) axes x1y1 title "Az cmd - on TE" with lines lw  2 lt 3, \
"pointingProbePlot.dat" using ($01):($03) title "El cmd - on TE" with lines lw  2 lt 1 , \
"pointingProbePlot.dat" using ($01):($04) title "Total position error" with lines lw  2 lt 2
pause 1
#pause -1 "Hit return to continue and crtl-C to stop:"
 
exit
