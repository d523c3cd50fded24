Option Explicit
Dim a(4), i, s, total
For i = 0 To 4 : a(i) = i * i : Next
total = 0 : s = ""
For i = 0 To UBound(a)
    total = total + a(i)
    s = s & a(i)
    If i < UBound(a) Then s = s & ", "
Next
MsgBox "Values: " & s & " | Sum = " & total & " | Mean = " & total / (UBound(a) + 1) & " | i = " & i
