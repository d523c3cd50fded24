Sub Twice(v) : v = v * 2 : End Sub
Sub TwiceVal(ByVal v) : v = v * 2 : End Sub
Function Fact(n)
 If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)
End Function
Dim n : n = 5
Twice n : TwiceVal n : Twice (n) : Call Twice(n)
MsgBox n & Fact(12) & (7 \ 2) & (-7 Mod 3) & CInt(2.5) & Round(-2.5) & &HFFFF & 3/7
